#pragma once
// Removes terminal escape sequences (colours, cursor moves, window titles)
// from a tool's output, which some tools force even into a pipe. The output
// comes in pieces, so a sequence cut between two pieces is removed whole.
// An ESC always starts a new sequence, even inside another one, and is never
// kept; a byte that cannot continue the sequence it follows ends that
// sequence and is read again as text, so no character is ever cut in two.
#include <string>
#include <string_view>

namespace kobaru {

class EscapeSequenceFilter {
public:
    // The text of `bytes` without the escape sequences in it, or begun in
    // it, appended to `clean`.
    void Feed(std::string_view bytes, std::string& clean);
    // The output has ended: an unfinished sequence is dropped.
    void Finish() { state_ = State::Text; }

private:
    enum class State {
        Text,
        Escape,        // after ESC
        Intermediate,  // ESC and bytes 0x20-0x2F, waiting for the final byte
        Control,       // a control sequence: ESC [ parameters, final byte
        String,        // ESC ] (and the other string sequences): up to BEL or ESC \.
    };
    // Takes byte `c` (not ESC) into the sequence under way: false when it
    // cannot belong to it.
    bool Continue(unsigned char c);

    State state_ = State::Text;
};

}  // namespace kobaru
