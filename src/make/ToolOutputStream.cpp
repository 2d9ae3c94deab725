#include "make/ToolOutputStream.h"

namespace kobaru {

namespace {

// The number of bytes of the UTF-8 character a lead byte starts, 0 for a
// byte that cannot start one (a continuation byte, an invalid byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

}  // namespace

std::size_t SafeCutLength(std::string_view text) {
    std::size_t size = text.size();
    if (size > 0 && text[size - 1] == '\r') return size - 1;
    // A character still being completed starts within the last three bytes.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const unsigned char c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xc0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = SequenceLength(c);
        return length > back ? size - back : size;
    }
    return size;
}

void ToolOutputStream::Feed(std::string_view bytes) {
    if (ended_) return;
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) {
        bytes = bytes.substr(0, nul);
        ended_ = true;
    }
    escapes_.Feed(bytes, pending_);
    const std::size_t ready = ended_ ? pending_.size() : SafeCutLength(pending_);
    if (ready == 0) return;
    if (ready == pending_.size()) {
        Append(pending_);
        pending_.clear();
    } else {
        Append(pending_.substr(0, ready));
        pending_.erase(0, ready);
    }
}

void ToolOutputStream::Finish() {
    escapes_.Finish();
    if (!pending_.empty()) Append(pending_);
    pending_.clear();
}

void ToolOutputStream::AppendOwnLine(const std::string& line) {
    Append((atLineStart_ ? "" : "\n") + line + "\n");
}

void ToolOutputStream::Append(const std::string& text) {
    if (text.empty()) return;
    pane_.AppendText(text);
    atLineStart_ = text.back() == '\n';
}

}  // namespace kobaru
