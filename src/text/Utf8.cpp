/*
 * Measures, shortens and writes UTF-8 one byte at a time, with no state kept between calls. The
 * measuring function checks every byte of a sequence, while the two cutters look only for
 * continuation bytes and so also accept malformed text. Both cutters return views into the
 * caller's buffer, which must outlive them.
 */
#include "text/Utf8.h"

namespace kobaru {

// The lead byte is read unchecked, so i must be below bytes.size().
int Utf8SequenceLength(std::string_view bytes, std::size_t i) {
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
        // Tested before the byte is read: a text ending in E3 81 gives -1, while E3 41 gives 0.
        if (i + k >= bytes.size()) return -1;
        const unsigned char c = at(k);
        if (k == 1 ? (c < low || c > high) : !IsUtf8Continuation(c)) return 0;
    }
    return length;
}

std::string_view Utf8CutToChars(std::string_view s, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsUtf8Continuation(static_cast<unsigned char>(s[i]))) continue;
        // Cutting only where a further character starts keeps the last one's continuation bytes.
        if (chars == maxChars) return s.substr(0, i);
        ++chars;
    }
    return s;
}

std::string_view Utf8CutToBytes(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // s[cut] is the first byte dropped; E3 81 82 cut to 2 bytes steps back to 0 and gives an empty
    // view.
    std::size_t cut = maxBytes;
    // Do not keep the first bytes of a character whose last ones are cut off.
    while (cut > 0 && IsUtf8Continuation(static_cast<unsigned char>(s[cut]))) --cut;
    return s.substr(0, cut);
}

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+3042 becomes E3 81 82.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace kobaru
