/*
 * Tries each possible start position in turn, from the low end or the high end of a range, and
 * turns the first hit into a selection. Both scans share one comparison, which gets the whole text
 * so that whole-word checks can look past the range. No state is kept between calls: a repeated
 * search goes on from the selection the caller passes in.
 */
#include "find/FindText.h"

#include <algorithm>

namespace kobaru {

namespace {

bool InRange(char16_t c, char16_t lo, char16_t hi) { return c >= lo && c <= hi; }

}  // namespace

bool IsWordChar(char16_t c) {
    if (c < 0x80)
        return InRange(c, u'a', u'z') || InRange(c, u'A', u'Z') || InRange(c, u'0', u'9') ||
               c == u'_';
    if (c == 0x00AA || c == 0x00B5 || c == 0x00BA) return true;
    if (InRange(c, 0x00C0, 0x024F)) return c != 0x00D7 && c != 0x00F7;
    if (InRange(c, 0x0370, 0x03FF)) return c != 0x0375 && c != 0x037E && c != 0x0387;
    if (InRange(c, 0x0400, 0x052F)) return !InRange(c, 0x0482, 0x0489);
    return InRange(c, 0xFF10, 0xFF19) || InRange(c, 0xFF21, 0xFF3A) || InRange(c, 0xFF41, 0xFF5A) ||
           c == 0xFF3F;
}

namespace {

// Reads text[pos + i] unchecked, so the caller must ensure that pos + what.size() does not pass
// the end of the text. The edges of the text count as word boundaries.
bool MatchesAt(std::u16string_view text, std::size_t pos, std::u16string_view what, bool matchCase,
               bool wholeWord) {
    for (std::size_t i = 0; i < what.size(); ++i) {
        const char16_t a = text[pos + i];
        const char16_t b = what[i];
        if (a != b && (matchCase || FoldCase(a) != FoldCase(b))) return false;
    }
    if (!wholeWord) return true;
    if (pos > 0 && IsWordChar(text[pos - 1])) return false;
    const std::size_t end = pos + what.size();
    return end >= text.size() || !IsWordChar(text[end]);
}

// Highest position p in [from, to - |what|] that matches, or kNotFound. This
// is what repeating forward searches from one past each found position ends
// with, without rescanning the range once per occurrence.
std::size_t FindLastInRange(std::u16string_view text, std::size_t from, std::size_t to,
                            std::u16string_view what, bool matchCase, bool wholeWord) {
    to = std::min(to, text.size());
    if (what.empty() || from > to || to - from < what.size()) return kNotFound;
    // Testing before the decrement lets p reach `from` even when that is 0, without unsigned wrap
    // inside the body. With to = 5, from = 0 and a length of 2, it tries 3, 2, 1, 0.
    for (std::size_t p = to - what.size() + 1; p-- > from;)
        if (MatchesAt(text, p, what, matchCase, wholeWord)) return p;
    return kNotFound;
}

}  // namespace

std::size_t FindInRange(std::u16string_view text, std::size_t from, std::size_t to,
                        std::u16string_view what, bool matchCase, bool wholeWord) {
    to = std::min(to, text.size());
    // `from > to` must be tested before the subtraction, which would otherwise wrap to a huge
    // length.
    if (what.empty() || from > to || to - from < what.size()) return kNotFound;
    const std::size_t last = to - what.size();
    for (std::size_t p = from; p <= last; ++p)
        if (MatchesAt(text, p, what, matchCase, wholeWord)) return p;
    return kNotFound;
}

std::optional<TextSelection> FindDialog1Find(std::u16string_view text, TextSelection current,
                                             std::u16string_view what, FindOptions options) {
    std::size_t found = kNotFound;
    if (options.down) {
        // Moving one position, not past the whole match, finds overlapping hits: "aa" in "aaaa" is
        // found at 0, 1 and 2.
        const std::size_t start = current.start + (current.length != 0 ? 1 : 0);
        found = FindInRange(text, start, text.size(), what, options.matchCase, options.wholeWord);
    } else if (current.start != 0) {
        found = FindLastInRange(text, 0, current.start, what, options.matchCase, options.wholeWord);
    }
    if (found == kNotFound) return std::nullopt;
    return TextSelection{found, what.size()};
}

}  // namespace kobaru
