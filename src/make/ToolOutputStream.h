#pragma once
// Carries one tool's output into the result pane while the tool runs. The
// pane ends up holding what appending the whole captured text at once would
// give: nothing from the first NUL on (the text ends there for every reader
// of the capture buffer), and no piece cut inside a character or between the
// CR and LF of a line break. Terminal escape sequences are removed on the way.
#include <string>
#include <string_view>

#include "ports/ResultPane.h"
#include "text/EscapeSequenceFilter.h"

namespace kobaru {

class ToolOutputStream {
public:
    explicit ToolOutputStream(IResultPane& pane) : pane_(pane) {}

    // The bytes of one read, in the order they were read.
    void Feed(std::string_view bytes);
    // The tool's output has ended: what was held back goes in.
    void Finish();
    // After Finish: a line of the make's own, on a line of its own, ended
    // with a break as a tool's last line is (the NUL that ends the output
    // does not end this).
    void AppendOwnLine(const std::string& line);

private:
    void Append(const std::string& text);

    IResultPane& pane_;
    EscapeSequenceFilter escapes_;
    std::string pending_;
    bool ended_ = false;       // a NUL was read
    bool atLineStart_ = true;  // what went into the pane ended with a break (or was nothing)
};

// Where `text` may be cut so that the cut separates neither the bytes of one
// UTF-8 character nor a CR from the LF that may follow: the length of the
// part that can go now.
std::size_t SafeCutLength(std::string_view text);

}  // namespace kobaru
