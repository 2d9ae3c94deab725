#include "text/EscapeSequenceFilter.h"

namespace kobaru {

namespace {

constexpr char kEscape = '\x1b';
constexpr unsigned char kBell = 0x07;

bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2f; }
bool IsFinal(unsigned char c) { return c >= 0x30 && c <= 0x7e; }

}  // namespace

bool EscapeSequenceFilter::Continue(unsigned char c) {
    switch (state_) {
        case State::Text: return false;
        case State::Escape:
            if (c == '[')
                state_ = State::Control;
            else if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_')
                state_ = State::String;
            else if (IsIntermediate(c))
                state_ = State::Intermediate;
            else if (IsFinal(c))
                state_ = State::Text;  // a two-byte sequence
            else
                return false;
            return true;
        case State::Intermediate:
            if (IsIntermediate(c)) return true;
            if (!IsFinal(c)) return false;
            state_ = State::Text;
            return true;
        case State::Control:
            if (c >= 0x20 && c <= 0x3f) return true;  // parameters and intermediates
            if (c < 0x40 || c > 0x7e) return false;
            state_ = State::Text;  // the final byte
            return true;
        case State::String:
            // A line break ends an unended string: a stray title never
            // swallows the lines after it. "ESC \" ends it as a sequence.
            if (c == '\n' || c == '\r') return false;
            if (c == kBell) state_ = State::Text;
            return true;
    }
    return false;
}

void EscapeSequenceFilter::Feed(std::string_view bytes, std::string& clean) {
    std::size_t runStart = 0;  // where the text that is to be kept starts
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == kEscape) {
            if (state_ == State::Text) clean.append(bytes.data() + runStart, i - runStart);
            state_ = State::Escape;
        } else if (state_ == State::Text) {
            continue;
        } else if (!Continue(c)) {
            // Not part of the sequence: the sequence so far is dropped and
            // the byte is text again (a line break, a character).
            state_ = State::Text;
            runStart = i;
            continue;
        }
        runStart = i + 1;
    }
    if (state_ == State::Text && runStart < bytes.size())
        clean.append(bytes.data() + runStart, bytes.size() - runStart);
}

}  // namespace kobaru
