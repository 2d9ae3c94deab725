#include "common/ArgumentText.h"

#include <gtest/gtest.h>

namespace kobaru::tools {
namespace {

struct ArgumentCase {
    const char* text;
    ArgumentForm form;
    std::vector<std::string> positionals;
    std::vector<std::pair<std::string, std::string>> options;
};

class ArgumentTextTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentTextTest, SplitsOptionsAndPositionals) {
    const ArgumentCase& c = GetParam();
    const ToolArguments args = ParseToolArguments(c.text, c.form);
    EXPECT_EQ(args.positionals, c.positionals);
    std::vector<std::pair<std::string, std::string>> options;
    for (const ToolOption& o : args.options) options.emplace_back(o.name, o.value);
    EXPECT_EQ(options, c.options);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ArgumentTextTest,
    ::testing::Values(
        // The compiler's one argument as the make builds it.
        ArgumentCase{" -cpu=sh4 -code=machinecode -optimize=1 -nolist /w/prj/main.c",
                     ArgumentForm::SourceLast,
                     {"/w/prj/main.c"},
                     {{"cpu", "sh4"}, {"code", "machinecode"}, {"optimize", "1"}, {"nolist", ""}}},
        // A source path with blanks stays whole, blanks as typed.
        ArgumentCase{" -cpu=sh4 -subcommand=c.sub /my  dir/main file.c",
                     ArgumentForm::SourceLast,
                     {"/my  dir/main file.c"},
                     {{"cpu", "sh4"}, {"subcommand", "c.sub"}}},
        // A stray word between options is kept apart so the compiler reports it.
        ArgumentCase{" -cpu=sh4 junk -nolist main.c",
                     ArgumentForm::SourceLast,
                     {"junk", "main.c"},
                     {{"cpu", "sh4"}, {"nolist", ""}}},
        ArgumentCase{
            " -cpu=sh4 -nolist", ArgumentForm::SourceLast, {}, {{"cpu", "sh4"}, {"nolist", ""}}},
        // The linker: objects are words; after the first option, blanks
        // continue the option's value.
        ArgumentCase{
            "main start prj1 -library=/sh/LIB/a.lib -output=/my dir/prj1 -print=/my dir/prj1",
            ArgumentForm::PositionalsFirst,
            {"main", "start", "prj1"},
            {{"library", "/sh/LIB/a.lib"}, {"output", "/my dir/prj1"}, {"print", "/my dir/prj1"}}},
        // The assembler: a source with blanks before its options.
        ArgumentCase{"/my dir/start.src -cpu=sh2",
                     ArgumentForm::PositionalsFirst,
                     {"/my", "dir/start.src"},
                     {{"cpu", "sh2"}}},
        ArgumentCase{"", ArgumentForm::PositionalsFirst, {}, {}}));

TEST(JoinArgumentsTest, JoinsWithSingleBlanks) {
    char a0[] = "asmsh", a1[] = "/my", a2[] = "dir/start.src", a3[] = "-cpu=sh4";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    EXPECT_EQ(JoinArguments(4, argv), "/my dir/start.src -cpu=sh4");
    EXPECT_EQ(JoinArguments(1, argv), "");
}

TEST(ToolArgumentsTest, FindGivesTheLastOptionOfAName) {
    const ToolArguments args =
        ParseToolArguments("a -library=x.lib -library=y.lib", ArgumentForm::PositionalsFirst);
    ASSERT_NE(args.Find("library"), nullptr);
    EXPECT_EQ(args.Find("library")->value, "y.lib");
    EXPECT_EQ(args.Find("output"), nullptr);
}

}  // namespace
}  // namespace kobaru::tools
