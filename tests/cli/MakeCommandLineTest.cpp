/*
 * Feeds argument lists to ParseMakeCommandLine and checks the ParsedMakeCommand that comes back.
 * For an accepted command line its options hold the parsed values; for a usage error options is
 * empty and error holds the Japanese message. One table carries accepted command lines and another
 * refused ones, and each row is parsed on its own, so rows can be added or moved freely.
 */
#include <gtest/gtest.h>

#include "cli/MakeCommandLine.h"

using namespace kobaru;
using Args = std::vector<std::string>;

namespace {

TEST(MakeCommandLine, OptionsInEveryForm) {
    const struct {
        Args args;
        // Rows that give no job count expect 1, the default. 256 is the largest count accepted,
        // since 257 is refused in the next test.
        int jobs;
        bool changed;
        std::string project;
        // Rows that end at the project name take these defaults, so they also check that run stays
        // false and the timeout 0 when neither option is given.
        bool run = false;
        int runTimeout = 0;
    } cases[] = {
        {{"p.prj"}, 1, false, "p.prj"},
        {{"--jobs", "4", "p.prj"}, 4, false, "p.prj"},
        {{"--jobs=3", "--changed", "p.prj"}, 3, true, "p.prj"},
        {{"p.prj", "-j", "2"}, 2, false, "p.prj"},
        {{"-j8", "p.prj"}, 8, false, "p.prj"},
        {{"--jobs", "256", "p.prj"}, 256, false, "p.prj"},
        {{"--changed", "--", "-odd name.prj"}, 1, true, "-odd name.prj"},
        // --run-timeout implies --run; either order, either form.
        {{"--run", "p.prj"}, 1, false, "p.prj", true, 0},
        {{"--run-timeout", "30", "p.prj"}, 1, false, "p.prj", true, 30},
        {{"p.prj", "--run-timeout=1", "--run"}, 1, false, "p.prj", true, 1},
        {{"--run-timeout=86400", "-j2", "p.prj"}, 2, false, "p.prj", true, 86400},
        {{"--run-timeout", "007", "p.prj"}, 1, false, "p.prj", true, 7},
        {{"--", "--run"}, 1, false, "--run", false, 0},
    };
    for (const auto& c : cases) {
        const ParsedMakeCommand parsed = ParseMakeCommandLine(c.args);
        // ASSERT, because the checks below dereference options. A refused row ends the whole test
        // here and shows the parser's message.
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        EXPECT_EQ(parsed.options->jobs, c.jobs);
        EXPECT_EQ(parsed.options->changedOnly, c.changed);
        EXPECT_EQ(parsed.options->project, c.project);
        EXPECT_EQ(parsed.options->run, c.run);
        EXPECT_EQ(parsed.options->runTimeout, c.runTimeout);
        // No row above uses these three options, so they must stay unset.
        EXPECT_FALSE(parsed.options->settingsFile || parsed.options->compiler ||
                     parsed.options->saveRepairs);
    }

    const ParsedMakeCommand all = ParseMakeCommandLine(
        {"--settings", "/e/k.ini", "--compiler=bin/SHC.exe", "--save-repairs", "p.prj"});
    ASSERT_TRUE(all.options.has_value()) << all.error;
    EXPECT_EQ(all.options->settingsFile, "/e/k.ini");
    EXPECT_EQ(all.options->compiler, "bin/SHC.exe");
    EXPECT_TRUE(all.options->saveRepairs);

    // Help and version need no project.
    EXPECT_TRUE(ParseMakeCommandLine({"--help"}).options->help);
    // Two names would be refused as a second project, as a.prj with b.prj is below, but after -h
    // they do no harm.
    EXPECT_TRUE(ParseMakeCommandLine({"-h", "x", "y"}).options->help);
    EXPECT_TRUE(ParseMakeCommandLine({"--version"}).options->version);
}

TEST(MakeCommandLine, UsageErrorsSayWhatIsWrong) {
    const struct {
        Args args;
        // The message names the option as it was typed, -j or --jobs, and ends with the refused
        // value. An empty value is treated in two ways: --settings= counts as a value that is
        // missing, --run-timeout= as a number out of range with nothing after the colon.
        const char* error;
    } cases[] = {
        {{}, "プロジェクトファイルを指定してください"},
        {{""}, "プロジェクトファイルを指定してください"},
        {{"a.prj", "b.prj"}, "プロジェクトファイルは一つだけ指定してください: b.prj"},
        {{"--jobs", "0", "p.prj"}, "--jobs には 1 から 256 までの整数を指定してください: 0"},
        {{"--jobs", "abc", "p.prj"}, "--jobs には 1 から 256 までの整数を指定してください: abc"},
        {{"-j", "-1", "p.prj"}, "-j には 1 から 256 までの整数を指定してください: -1"},
        {{"--jobs=2x", "p.prj"}, "--jobs には 1 から 256 までの整数を指定してください: 2x"},
        {{"--jobs", "257", "p.prj"}, "--jobs には 1 から 256 までの整数を指定してください: 257"},
        {{"--jobs", "99999999999", "p.prj"},
         "--jobs には 1 から 256 までの整数を指定してください: 99999999999"},
        {{"p.prj", "--jobs"}, "--jobs には値が必要です"},
        {{"--settings=", "p.prj"}, "--settings には値が必要です"},
        {{"--compiler"}, "--compiler には値が必要です"},
        {{"--changed=yes", "p.prj"}, "--changed は値をとりません"},
        {{"--run-timeout", "0", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: 0"},
        {{"--run-timeout", "-1", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: -1"},
        {{"--run-timeout=ten", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: ten"},
        {{"--run-timeout", "86401", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: 86401"},
        {{"--run-timeout", "99999999999", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: 99999999999"},
        {{"--run-timeout=1.5", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: 1.5"},
        {{"--run-timeout", "+5", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: +5"},
        {{"--run-timeout=", "p.prj"},
         "--run-timeout には 1 から 86400 までの秒数を指定してください: "},
        {{"p.prj", "--run-timeout"}, "--run-timeout には値が必要です"},
        {{"--run=yes", "p.prj"}, "--run は値をとりません"},
        {{"--make", "p.prj"}, "不明なオプションです: --make"},
        {{"-x", "p.prj"}, "不明なオプションです: -x"},
    };
    for (const auto& c : cases) {
        const ParsedMakeCommand parsed = ParseMakeCommandLine(c.args);
        // EXPECT is enough here because options is not dereferenced, so one wrong row does not
        // hide the rows after it.
        EXPECT_FALSE(parsed.options.has_value()) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
