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

private:
    IResultPane& pane_;
    EscapeSequenceFilter escapes_;
    std::string pending_;
    bool ended_ = false;  // a NUL was read
};

// Where `text` may be cut so that the cut separates neither the bytes of one
// UTF-8 character nor a CR from the LF that may follow: the length of the
// part that can go now.
std::size_t SafeCutLength(std::string_view text);

}  // namespace kobaru
