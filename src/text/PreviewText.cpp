#include "text/PreviewText.h"

#include <sys/stat.h>

#include <fstream>

#include "text/Errors.h"

namespace kobaru {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at bytes[i], 0 when it is invalid, or -1
// when it is valid so far but runs past the end.
int SequenceLength(std::string_view bytes, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char lead = at(0);
    int length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= bytes.size()) return -1;
        const unsigned char c = at(k);
        if (k == 1 ? (c < low || c > high) : !IsContinuation(c)) return 0;
    }
    return length;
}

}  // namespace

std::string MakePreviewText(std::string_view bytes, bool cut) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\0') {
            text += kReplacement;
            ++i;
        } else if (c == '\r') {
            text += '\n';
            i += (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        } else {
            const int length = SequenceLength(bytes, i);
            if (length > 0) {
                text.append(bytes.substr(i, length));
                i += length;
            } else if (length < 0 && cut) {
                break;  // the rest of this character lies beyond the part read
            } else {
                text += kReplacement;
                ++i;
            }
        }
    }
    return text;
}

std::string LoadPreviewText(const std::string& path) {
    const auto failure = [&] { return KobaruError(path + " を読み込めません"); };
    // Only a regular file: a FIFO or a device could block or never end.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) throw failure();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw failure();
    std::string bytes(kPreviewByteLimit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw failure();
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const bool cut = bytes.size() > kPreviewByteLimit;
    if (cut) bytes.resize(kPreviewByteLimit);
    return MakePreviewText(bytes, cut);
}

}  // namespace kobaru
