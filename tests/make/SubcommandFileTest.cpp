/*
 * Checks how subcommand text becomes entries of keyword, value and line number, and what is then
 * made of those entries. Most tests hand a string straight to ParseSubcommands; one goes through
 * ReadSubcommandFile with a temporary file, and the last passes parsed entries on to
 * LinkerSubcommandInputs. SplitList, which cuts a comma list into items, is tested by itself.
 */
#include "make/SubcommandFile.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace kobaru {
namespace {

TEST(SubcommandsTest, ReadsEveryKeywordFormWithItsLineNumber) {
    // Comments and blank lines give no entry but still count as lines, so the four entries carry
    // the numbers 2, 4, 6 and 7. CR-LF and LF endings are mixed on purpose: no CR may stay in a
    // value.
    const auto entries = ParseSubcommands(
        "; comment\r\n"
        "-include=/sh/include, /my dir/inc\r\n"
        "\r\n"
        "DEFINE  DEBUG=1\r\n"
        "# another comment\n"
        "   start P,C/1000   \n"
        "nolist\n");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].keyword, "include");
    // The value stays one string here, since the parser does not cut it at commas.
    EXPECT_EQ(entries[0].value, "/sh/include, /my dir/inc");
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_EQ(entries[1].keyword, "define");
    EXPECT_EQ(entries[1].value, "DEBUG=1");
    EXPECT_EQ(entries[1].line, 4);
    EXPECT_EQ(entries[2].keyword, "start");
    EXPECT_EQ(entries[2].value, "P,C/1000");
    EXPECT_EQ(entries[2].line, 6);
    EXPECT_EQ(entries[3].keyword, "nolist");
    EXPECT_EQ(entries[3].value, "");
    EXPECT_EQ(entries[3].line, 7);
}

// Windows editors start a UTF-8 file with a byte order mark: it belongs to
// no line, so the first line keeps its keyword.
TEST(SubcommandsTest, AByteOrderMarkIsNoPartOfTheFirstLine) {
    const std::string mark = "\xEF\xBB\xBF";
    for (const std::string first : {"start P,C/8C010000", "-start=P,C/8C010000"}) {
        const auto entries = ParseSubcommands(mark + first + "\r\nentry _start\r\n");
        ASSERT_EQ(entries.size(), 2u) << first;
        EXPECT_EQ(entries[0].keyword, "start") << first;
        EXPECT_EQ(entries[0].value, "P,C/8C010000") << first;
        EXPECT_EQ(entries[0].line, 1) << first;
    }
    // Only at the start of the file, and only the whole mark.
    EXPECT_TRUE(ParseSubcommands(mark).empty());
    // Two of the three mark bytes are ordinary text and stay in the keyword.
    EXPECT_EQ(ParseSubcommands("\xEF\xBBstart x").at(0).keyword, "\xef\xbbstart");
    EXPECT_EQ(ParseSubcommands("entry a\n" + mark + "start x").at(1).keyword, mark + "start");
}

TEST(SubcommandsTest, EmptyTextHasNoEntries) {
    EXPECT_TRUE(ParseSubcommands("").empty());
    EXPECT_TRUE(ParseSubcommands("\n\n; only a comment\n").empty());
}

TEST(SubcommandsTest, SplitListKeepsBlanksInsideItems) {
    // Blanks around an item go, blanks inside it stay, and the empty item between two commas is
    // dropped.
    EXPECT_EQ(SplitList(" a , /my dir/inc,,b "),
              (std::vector<std::string>{"a", "/my dir/inc", "b"}));
    EXPECT_TRUE(SplitList(" , ").empty());
}

TEST(SubcommandsTest, AFileIsReadAndAFolderOrMissingFileIsRefused) {
    testing::TempDir dir;
    const std::string path = dir.write("link.sub", "entry _start\n");
    const auto entries = ReadSubcommandFile(path);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].keyword, "entry");
    EXPECT_FALSE(ReadSubcommandFile(dir.file("missing.sub")).has_value());
    EXPECT_FALSE(ReadSubcommandFile(dir.str()).has_value());
}

TEST(SubcommandsTest, TheLinkerReadsTheInputObjectsThenTheLibrariesItsFileNames) {
    const auto entries = ParseSubcommands(
        "library /sh/LIB/rt.lib\n"
        "input extra, more.o ,my dir/part\n"
        "start P/1000\n"
        "library a.lib,b.lib\n");
    // Objects come first although a library line opens the text; within each kind the written
    // order holds. A name without an extension gets .obj, so "extra" becomes "extra.obj" while
    // "more.o" stays.
    EXPECT_EQ(LinkerSubcommandInputs(entries),
              (std::vector<std::string>{"extra.obj", "more.o", "my dir/part.obj", "/sh/LIB/rt.lib",
                                        "a.lib", "b.lib"}));
    EXPECT_TRUE(LinkerSubcommandInputs(ParseSubcommands("entry _start\n")).empty());
}

}  // namespace
}  // namespace kobaru
