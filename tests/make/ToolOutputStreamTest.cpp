#include "make/ToolOutputStream.h"

#include <gtest/gtest.h>

#include "support/FakeResultPane.h"

using namespace kobaru;
using kobaru::testing::FakeResultPane;

namespace {

std::vector<std::string> Stream(const std::vector<std::string_view>& pieces) {
    FakeResultPane pane;
    ToolOutputStream stream(pane);
    for (std::string_view piece : pieces) stream.Feed(piece);
    stream.Finish();
    return pane.appends;
}

std::string Joined(const std::vector<std::string>& appends) {
    std::string all;
    for (const auto& a : appends) all += a;
    return all;
}

// A cut inside a character or between CR and LF would change what the pane
// makes of the text.
bool CutsSafely(const std::string& piece) {
    return piece.empty() || (piece.back() != '\r' && SafeCutLength(piece) == piece.size());
}

}  // namespace

TEST(ToolOutputStream, ThePaneGetsTheWholeTextHoweverTheReadsCutIt) {
    struct Case {
        const char* name;
        std::string raw;
        std::string shown;
    };
    const Case cases[] = {
        {"lines", "main.c(3) : error: x\nlinked\n", "main.c(3) : error: x\nlinked\n"},
        {"CR-LF line breaks", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"Japanese text", "エラー：未定義\n警告\n", "エラー：未定義\n警告\n"},
        {"a four-byte character", "x\xf0\x9f\x98\x80y\n", "x\xf0\x9f\x98\x80y\n"},
        {"escape sequences", "\x1b[01;31m\x1b[Kerror:\x1b[m\x1b[K x\n", "error: x\n"},
        {"the text ends at a NUL", std::string("before\0after\n", 13), "before"},
        {"a character left unfinished at the end", "ab\xe3\x81", "ab\xe3\x81"},
        {"a CR at the very end", "ab\r", "ab\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view raw = c.raw;
        EXPECT_EQ(Joined(Stream({raw})), c.shown);
        for (std::size_t cut = 0; cut <= raw.size(); ++cut) {
            SCOPED_TRACE(cut);
            const auto appends = Stream({raw.substr(0, cut), raw.substr(cut)});
            EXPECT_EQ(Joined(appends), c.shown);
            // Every append but the one at the end of the output stands alone.
            for (std::size_t i = 0; i + 1 < appends.size(); ++i)
                EXPECT_TRUE(CutsSafely(appends[i])) << appends[i];
        }
    }
}

TEST(ToolOutputStream, TextGoesInAsItComes) {
    FakeResultPane pane;
    ToolOutputStream stream(pane);
    stream.Feed("first line\nsec");
    EXPECT_EQ(pane.Text(), "first line\nsec");
    stream.Feed("ond \xe3\x81");  // a character begun: held back
    EXPECT_EQ(pane.Text(), "first line\nsecond ");
    stream.Feed("\x82 line\r");  // a CR: held back until the next piece
    EXPECT_EQ(pane.Text(), "first line\nsecond \xe3\x81\x82 line");
    stream.Feed(std::string_view("\nlast\0ignored", 12));
    EXPECT_EQ(pane.Text(), "first line\nsecond \xe3\x81\x82 line\r\nlast");
    stream.Feed("more after the NUL");
    stream.Finish();
    EXPECT_EQ(pane.Text(), "first line\nsecond \xe3\x81\x82 line\r\nlast");
}

TEST(SafeCutLength, HoldsBackOnlyWhatMayStillBeCompleted) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"ab\r", 2},
        {"a\r\n", 3},
        {"a\xe3", 1},             // lead of a three-byte character
        {"a\xe3\x81", 1},         // two of three bytes
        {"a\xe3\x81\x82", 4},     // complete
        {"a\xf0\x9f\x98", 1},     // three of four bytes
        {"a\x81", 2},             // a lone continuation byte cannot be completed
        {"a\xff", 2},             // nor can an invalid byte
        {"a\xc3", 1},             // lead of a two-byte character
        {"\x81\x81\x81\x81", 4},  // continuation bytes only
    };
    for (const Case& c : cases) EXPECT_EQ(SafeCutLength(c.text), c.length) << c.text;
}

TEST(ToolOutputStream, TheMakesOwnLineStandsOnALineOfItsOwn) {
    const struct {
        std::string output;
        std::string text;
    } cases[] = {
        {"", "** x\n"},
        {"done\n", "done\n** x\n"},
        {"no final break", "no final break\n** x\n"},
        {"a\r\n", "a\r\n** x\n"},
        {std::string("cut\0off", 7), "cut\n** x\n"},
    };
    for (const auto& c : cases) {
        FakeResultPane pane;
        ToolOutputStream stream(pane);
        stream.Feed(c.output);
        stream.Finish();
        stream.AppendOwnLine("** x");
        EXPECT_EQ(pane.Text(), c.text) << c.output;
    }
}
