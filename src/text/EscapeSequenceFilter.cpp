#include "text/EscapeSequenceFilter.h"

namespace kobaru {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';

// A line break or another control character inside a sequence ends it: a
// stray ESC never swallows the lines after it.
bool EndsBrokenSequence(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

void EscapeSequenceFilter::Feed(std::string_view bytes, std::string& clean) {
    std::size_t runStart = 0;
    const auto flushRun = [&](std::size_t end) {
        if (end > runStart) clean.append(bytes.data() + runStart, end - runStart);
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (state_) {
            case State::Text:
                if (c == kEscape) {
                    flushRun(i);
                    state_ = State::Escape;
                }
                continue;
            case State::Escape:
                if (c == '[')
                    state_ = State::Control;
                else if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_')
                    state_ = State::String;
                else if (c >= 0x20 && c <= 0x2f)
                    state_ = State::Intermediate;
                else if (c == kEscape)
                    state_ = State::Escape;
                else if (EndsBrokenSequence(c)) {
                    state_ = State::Text;
                    runStart = i;
                    continue;
                } else
                    state_ = State::Text;  // a two-byte sequence
                break;
            case State::Intermediate:
                if (c >= 0x20 && c <= 0x2f) break;
                state_ = State::Text;
                if (EndsBrokenSequence(c)) {
                    runStart = i;
                    continue;
                }
                break;
            case State::Control:
                if (c >= 0x20 && c <= 0x3f) break;  // parameters and intermediates
                state_ = State::Text;
                if (c >= 0x40 && c <= 0x7e) break;  // the final byte
                runStart = i;
                continue;
            case State::String:
                if (c == kBell) {
                    state_ = State::Text;
                } else if (c == kEscape) {
                    state_ = State::StringEscape;
                } else if (c == '\n' || c == '\r') {
                    state_ = State::Text;
                    runStart = i;
                    continue;
                }
                break;
            case State::StringEscape:
                if (c == '\\') {
                    state_ = State::Text;
                } else if (c == kEscape) {
                    break;
                } else if (c == '\n' || c == '\r') {
                    state_ = State::Text;
                    runStart = i;
                    continue;
                } else {
                    state_ = State::String;
                }
                break;
        }
        runStart = i + 1;
    }
    if (state_ == State::Text) flushRun(bytes.size());
}

}  // namespace kobaru
