#include "text/TextRules.h"

#include "text/Utf8.h"

namespace kobaru {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool InRange(char16_t c, char16_t lo, char16_t hi) { return c >= lo && c <= hi; }

// Pairs laid out as capital, small, capital, small ... starting at `first`
// (first is capital when `capitalEven` says capitals sit on even code points).
char16_t FoldPair(char16_t c, bool capitalEven) {
    const bool even = (c % 2) == 0;
    return even == capitalEven ? static_cast<char16_t>(c + 1) : c;
}

// The next code point of UTF-8 text at i, moving i past it. A byte that
// does not start a valid sequence stands for itself as 0xDC00 + byte, a
// value no valid text gives, so it only ever equals the same byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const int length = Utf8SequenceLength(s, i);
    if (length <= 0) {
        ++i;
        return 0xDC00 + lead;
    }
    // The lead byte keeps 7, 5, 4 or 3 bits of the value; each continuation 6.
    char32_t cp = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (int k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

char16_t FoldCase(char16_t c) {
    if (c < 0x80) return InRange(c, u'A', u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    if (c == 0x00B5) return 0x03BC;  // micro sign folds to small mu
    if (InRange(c, 0x00C0, 0x00DE) && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
    if (InRange(c, 0x0100, 0x017F)) {
        // Latin Extended-A: mostly capital/small pairs, with a few loners.
        if (c == 0x0130 || c == 0x0131 || c == 0x0138 || c == 0x0149) return c;
        if (c == 0x0178) return 0x00FF;
        if (c == 0x017F) return u's';
        if (c <= 0x0137 || InRange(c, 0x014A, 0x0177)) return FoldPair(c, true);
        return FoldPair(c, false);  // 0139-0148 and 0179-017E
    }
    if (InRange(c, 0x0370, 0x03FF)) {
        if (InRange(c, 0x0391, 0x03AB) && c != 0x03A2) return static_cast<char16_t>(c + 0x20);
        if (c == 0x03C2) return 0x03C3;  // final sigma
        if (c == 0x0386) return 0x03AC;
        if (InRange(c, 0x0388, 0x038A)) return static_cast<char16_t>(c + 0x25);
        if (c == 0x038C) return 0x03CC;
        if (InRange(c, 0x038E, 0x038F)) return static_cast<char16_t>(c + 0x3F);
        return c;
    }
    if (InRange(c, 0x0400, 0x052F)) {
        if (c <= 0x040F) return static_cast<char16_t>(c + 0x50);
        if (c <= 0x042F) return static_cast<char16_t>(c + 0x20);
        if (c <= 0x045F) return c;
        if (c <= 0x0481) return FoldPair(c, true);
        if (c < 0x048A) return c;
        if (c <= 0x04BF) return FoldPair(c, true);
        if (c == 0x04C0) return 0x04CF;
        if (c <= 0x04CE) return FoldPair(c, false);
        if (c == 0x04CF) return c;
        return FoldPair(c, true);
    }
    if (InRange(c, 0xFF21, 0xFF3A)) return static_cast<char16_t>(c + 0x20);  // full-width Latin
    return c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

bool EqualsFoldingCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = NextCodePoint(a, i);
        const char32_t y = NextCodePoint(b, j);
        if (x == y) continue;
        if (x > 0xFFFF || y > 0xFFFF) return false;
        if (FoldCase(static_cast<char16_t>(x)) != FoldCase(static_cast<char16_t>(y))) return false;
    }
    return i == a.size() && j == b.size();
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace kobaru
