/*
 * Feeds tool output with terminal escape sequences through the filter and checks that only text
 * and line breaks remain. One table of raw and expected strings drives both tests: the first feeds
 * each string whole, the second cuts it in two at every position and then feeds it byte by byte.
 * The expected text stays the same, so the result must not depend on where a piece ends.
 */
#include "text/EscapeSequenceFilter.h"

#include <gtest/gtest.h>

using namespace kobaru;

namespace {

// One filter serves all pieces, so a sequence begun in one can end in the next. Finish comes last
// and takes no output, so an unfinished tail is dropped.
std::string FilterPieces(const std::vector<std::string_view>& pieces) {
    EscapeSequenceFilter filter;
    std::string clean;
    for (std::string_view piece : pieces) filter.Feed(piece, clean);
    filter.Finish();
    return clean;
}

struct Case {
    const char* name;
    std::string raw;
    std::string clean;
};

// A line break or a new ESC ends an unfinished sequence: "a\x1b[12\nb\n" loses ESC, [ and 12 but
// keeps the break. Some literals are split because a hex escape takes every hex digit after it, so
// the d of done would be read as part of \x07.
const Case kCases[] = {
    {"plain text passes", "main.c(3) : error: x\n", "main.c(3) : error: x\n"},
    {"GCC's coloured diagnostic",
     "\x1b[01m\x1b[Kmain.c(3) :\x1b[m\x1b[K \x1b[01;31m\x1b[Kerror:\x1b[m\x1b[K bad\n",
     "main.c(3) : error: bad\n"},
    {"cursor and erase sequences", "a\x1b[2J\x1b[1;1Hb\x1b[?25lc\n", "abc\n"},
    {"a window title ended by BEL",
     "\x1b]0;building\x07"
     "done\n",
     "done\n"},
    {"a hyperlink ended by ESC \\", "\x1b]8;;file:///w/main.c\x1b\\main.c\x1b]8;;\x1b\\\n",
     "main.c\n"},
    {"character set selection", "\x1b(Bx\x1b)0y\n", "xy\n"},
    {"two-byte sequences",
     "\x1b"
     "7a\x1b"
     "8b\x1b=c\n",
     "abc\n"},
    {"a broken sequence keeps the line break", "a\x1b[12\nb\n", "a\nb\n"},
    {"a stray ESC before a line break", "a\x1b\nb\n", "a\nb\n"},
    {"an unended title does not swallow the next lines", "\x1b]0;title\nnext\n", "\nnext\n"},
    {"an unfinished sequence at the end is dropped", "done\x1b[0", "done"},
    {"Japanese text passes", "エラー: 定義されていません\n", "エラー: 定義されていません\n"},
    {"a sequence cut short by the next one", "main.c(3) : \x1b[01;\x1b[01;31merror:\x1b[m bad\n",
     "main.c(3) : error: bad\n"},
    {"an unfinished sequence before a file name", "\x1b[\x1b[1mmain.c(3) : error: x\n",
     "main.c(3) : error: x\n"},
    {"a title cut short by a colour", "\x1b]0;title\x1b[1mdone\n", "done\n"},
    {"an intermediate cut short by a colour", "\x1b(\x1b[1mx\n", "x\n"},
    {"ESC before a multi-byte character", "\x1bエラー\n", "エラー\n"},
    {"ESC and an intermediate before a multi-byte character", "\x1b(エ\x1b#é\n", "エé\n"},
};

}  // namespace

TEST(EscapeSequenceFilter, RemovesSequencesAndKeepsTheText) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterPieces({c.raw}), c.clean);
    }
}

TEST(EscapeSequenceFilter, ASequenceCutBetweenTwoPiecesIsRemovedWhole) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string_view raw = c.raw;
        // Cuts at 0 and at raw.size() leave one piece empty, which must change nothing.
        for (std::size_t cut = 0; cut <= raw.size(); ++cut)
            EXPECT_EQ(FilterPieces({raw.substr(0, cut), raw.substr(cut)}), c.clean) << cut;
        std::vector<std::string_view> bytes;
        for (std::size_t i = 0; i < raw.size(); ++i) bytes.push_back(raw.substr(i, 1));
        EXPECT_EQ(FilterPieces(bytes), c.clean);
    }
}
