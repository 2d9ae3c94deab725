#include "common/ArgumentText.h"

#include <set>

#include <gtest/gtest.h>

#include "common/Assembler.h"
#include "common/Compiler.h"
#include "common/Converter.h"
#include "common/Linker.h"
#include "support/TempDir.h"

namespace kobaru::tools {
namespace {

using Reader = ToolArguments (*)(std::string_view);
using Options = std::vector<std::pair<std::string, std::string>>;

Options OptionsOf(const ToolArguments& args) {
    Options options;
    for (const ToolOption& o : args.options) options.emplace_back(o.name, o.value);
    return options;
}

struct ArgumentCase {
    const char* text;
    Reader read;
    std::vector<std::string> positionals;
    Options options;
    std::vector<std::string> unknown = {};
};

class ArgumentTextTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentTextTest, SplitsOptionsAndPositionals) {
    const ArgumentCase& c = GetParam();
    const ToolArguments args = c.read(c.text);
    EXPECT_EQ(args.unreadable, "");
    EXPECT_EQ(args.positionals, c.positionals);
    EXPECT_EQ(OptionsOf(args), c.options);
    EXPECT_EQ(args.unknownOptions, c.unknown);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ArgumentTextTest,
    ::testing::Values(
        // The compiler's one argument as the make builds it.
        ArgumentCase{" -cpu=sh4 -code=machinecode -optimize=1 -nolist /w/prj/main.c",
                     ReadCompilerArguments,
                     {"/w/prj/main.c"},
                     {{"cpu", "sh4"}, {"code", "machinecode"}, {"optimize", "1"}, {"nolist", ""}}},
        // A source path with blanks stays whole, blanks as typed; with no
        // file to tell them apart, the subcommand file ends at its first blank.
        ArgumentCase{" -cpu=sh4 -subcommand=c.sub /my  dir/main file.c",
                     ReadCompilerArguments,
                     {"/my  dir/main file.c"},
                     {{"cpu", "sh4"}, {"subcommand", "c.sub"}}},
        // A source whose name begins with a dash is still the source.
        ArgumentCase{" -cpu=sh4 -nolist -x.c",
                     ReadCompilerArguments,
                     {"-x.c"},
                     {{"cpu", "sh4"}, {"nolist", ""}}},
        // Between options, a dash word is an option the compiler does not have.
        ArgumentCase{" -cpu=sh4 -show=x -nolist m.c",
                     ReadCompilerArguments,
                     {"m.c"},
                     {{"cpu", "sh4"}, {"nolist", ""}},
                     {"-show=x"}},
        ArgumentCase{
            " -cpu=sh4 -nolist", ReadCompilerArguments, {}, {{"cpu", "sh4"}, {"nolist", ""}}},
        // The linker: objects are words; after the first option, blanks and
        // dashes continue the option's value.
        ArgumentCase{
            "main start prj1 -library=/sh/LIB/a.lib -output=/my dir/prj1 -print=/my dir/prj1",
            ReadLinkerArguments,
            {"main", "start", "prj1"},
            {{"library", "/sh/LIB/a.lib"}, {"output", "/my dir/prj1"}, {"print", "/my dir/prj1"}}},
        ArgumentCase{"a -x -library=x.lib -library=y.lib -output=p",
                     ReadLinkerArguments,
                     {"a"},
                     {{"library", "x.lib"}, {"library", "y.lib"}, {"output", "p"}},
                     {"-x"}},
        // The assembler: the source before its options, whatever it holds.
        ArgumentCase{"/my dir/start.src -cpu=sh2",
                     ReadAssemblerArguments,
                     {"/my dir/start.src"},
                     {{"cpu", "sh2"}}},
        ArgumentCase{
            "- a.src -cpu=sh2 -v", ReadAssemblerArguments, {"- a.src"}, {{"cpu", "sh2"}}, {"-v"}},
        // The converter has no options at all.
        ArgumentCase{"/w/a -output=b/prj", ReadConverterArguments, {"/w/a -output=b/prj"}, {}},
        ArgumentCase{"", ReadLinkerArguments, {}, {}}));

// What cannot be read with certainty is refused, with the reason.
TEST(ArgumentTextRefusals, OptionsGivenTwiceOutOfOrderOrStrayWordsMakeTheLineUnreadable) {
    const struct {
        const char* text;
        Reader read;
        const char* reason;
    } cases[] = {
        {" -cpu=sh4 junk -nolist main.c", ReadCompilerArguments, "unexpected argument \"junk\""},
        {" -cpu=sh4 -nolist -nolist main.c", ReadCompilerArguments, "\"-nolist\" is given twice"},
        {" -code=asmcode -cpu=sh4 main.c", ReadCompilerArguments,
         "\"-cpu=\" comes after \"-code=\""},
        {"s.src -subcommand=a.sub -cpu=sh4", ReadAssemblerArguments,
         "\"-cpu=\" comes after \"-subcommand=\""},
        {"s.src -cpu=sh4 junk", ReadAssemblerArguments, "unexpected argument \"junk\""},
        {"a -output=p -library=x.lib", ReadLinkerArguments,
         "\"-library=\" comes after \"-output=\""},
        {"a -output=p -output=q", ReadLinkerArguments, "\"-output=\" is given twice"},
        {"a -output p", ReadLinkerArguments, "unexpected argument \"p\""},
    };
    for (const auto& c : cases) {
        const ToolArguments args = c.read(c.text);
        EXPECT_EQ(args.unreadable.substr(0, std::string(c.reason).size()), c.reason) << c.text;
    }
}

// The make writes every path as it is, blanks and dashes included; each tool
// reads them whole. A folder whose name holds one of a tool's own options
// cannot be told from it: that tool refuses the line instead of writing or
// removing a file outside the folder.
TEST(ArgumentTextFolders, EveryPathIsReadWholeOrTheLineIsRefused) {
    const struct {
        std::string folder;
        // The tools that find one of their own options in the name.
        std::set<std::string> refusing;
    } cases[] = {
        {"SH - test", {}},
        {" - ", {}},
        {" -x", {}},
        {"-", {}},
        {"--", {}},
        {"a -", {}},
        {"X - コピー", {}},
        {"a -o b", {}},
        {"a -output b", {"lnk"}},
        {"a -output=b", {"lnk"}},
        {"a -print=b", {"lnk"}},
        {"a -library=b", {"lnk"}},
        {"a -subcommand=b", {"SHC.exe", "asmsh", "lnk"}},
        {"a -cpu=b", {"SHC.exe", "asmsh"}},
        {"a -nolist b", {"SHC.exe"}},
        {"a -nolist", {}},
        {"a -code=b", {"SHC.exe"}},
        {"a -nolistb", {}},
        {"a -cpub", {}},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        const std::string f = dir.file(c.folder);
        for (const char* name : {"main.c", "c.sub", "start.src", "a.sub", "x.lib", "l.sub"})
            dir.write(c.folder + "/" + name, "");
        const bool shcRefuses = c.refusing.count("SHC.exe") != 0;
        const bool asmshRefuses = c.refusing.count("asmsh") != 0;
        const bool lnkRefuses = c.refusing.count("lnk") != 0;

        const ToolArguments shc = ReadCompilerArguments(
            " -cpu=sh4 -code=machinecode -optimize=1 -nolist -subcommand=" + f + "/c.sub " + f +
            "/main.c");
        EXPECT_EQ(shc.unreadable.empty(), !shcRefuses) << c.folder << ": " << shc.unreadable;
        if (!shcRefuses) {
            EXPECT_EQ(shc.positionals, std::vector<std::string>{f + "/main.c"}) << c.folder;
            ASSERT_NE(shc.Find("subcommand"), nullptr) << c.folder;
            EXPECT_EQ(shc.Find("subcommand")->value, f + "/c.sub") << c.folder;
        }
        const ToolArguments shcAlone = ReadCompilerArguments(
            " -cpu=sh4 -code=machinecode -optimize=1 -nolist " + f + "/main.c");
        EXPECT_EQ(shcAlone.unreadable.empty(), !shcRefuses) << c.folder;
        if (!shcRefuses) {
            EXPECT_EQ(shcAlone.positionals, std::vector<std::string>{f + "/main.c"}) << c.folder;
        }

        const ToolArguments asmsh =
            ReadAssemblerArguments(f + "/start.src -cpu=sh4 -subcommand=" + f + "/a.sub");
        EXPECT_EQ(asmsh.unreadable.empty(), !asmshRefuses) << c.folder << ": " << asmsh.unreadable;
        if (!asmshRefuses) {
            EXPECT_EQ(asmsh.positionals, std::vector<std::string>{f + "/start.src"}) << c.folder;
            EXPECT_EQ(OptionsOf(asmsh), (Options{{"cpu", "sh4"}, {"subcommand", f + "/a.sub"}}))
                << c.folder;
        }

        const ToolArguments lnk =
            ReadLinkerArguments("main start  -library=" + f + "/x.lib -subcommand=" + f +
                                "/l.sub -output=" + f + "/prj -print=" + f + "/prj");
        EXPECT_EQ(lnk.unreadable.empty(), !lnkRefuses) << c.folder << ": " << lnk.unreadable;
        if (!lnkRefuses) {
            EXPECT_EQ(lnk.positionals, (std::vector<std::string>{"main", "start"})) << c.folder;
            EXPECT_EQ(OptionsOf(lnk), (Options{{"library", f + "/x.lib"},
                                               {"subcommand", f + "/l.sub"},
                                               {"output", f + "/prj"},
                                               {"print", f + "/prj"}}))
                << c.folder;
        }

        const ToolArguments cnvs = ReadConverterArguments(f + "/prj");
        EXPECT_EQ(cnvs.unreadable, "");
        EXPECT_EQ(cnvs.positionals, std::vector<std::string>{f + "/prj"}) << c.folder;
    }
}

TEST(SplitPathPairTest, SplitsWhereTheFilesAre) {
    static const std::set<std::string>* files = nullptr;
    const std::set<std::string> present{"/a b/c.sub", "/a b/m.c", "/a"};
    files = &present;
    const auto exists = [](const std::string& path) { return files->count(path) != 0; };
    auto split = [&](std::string_view text) {
        const PathPair pair = SplitPathPair(text, exists);
        return std::pair{pair.first, pair.second};
    };
    // Both sides named by files, though "/a" alone is one as well.
    EXPECT_EQ(split("/a b/c.sub /a b/m.c"),
              (std::pair<std::string, std::string>{"/a b/c.sub", "/a b/m.c"}));
    // The source missing: the subcommand file still ends where it exists,
    // the longest path that does.
    EXPECT_EQ(split("/a b/c.sub /a b/gone.c"),
              (std::pair<std::string, std::string>{"/a b/c.sub", "/a b/gone.c"}));
    EXPECT_EQ(split("x y z"), (std::pair<std::string, std::string>{"x", "y z"}));
    EXPECT_EQ(split("alone"), (std::pair<std::string, std::string>{"alone", ""}));
}

TEST(JoinArgumentsTest, JoinsWithSingleBlanks) {
    char a0[] = "asmsh", a1[] = "/my", a2[] = "dir/start.src", a3[] = "-cpu=sh4";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    EXPECT_EQ(JoinArguments(4, argv), "/my dir/start.src -cpu=sh4");
    EXPECT_EQ(JoinArguments(1, argv), "");
}

TEST(ToolArgumentsTest, FindGivesTheLastOptionOfAName) {
    const ToolArguments args = ReadLinkerArguments("a -library=x.lib -library=y.lib");
    ASSERT_NE(args.Find("library"), nullptr);
    EXPECT_EQ(args.Find("library")->value, "y.lib");
    EXPECT_EQ(args.Find("output"), nullptr);
}

}  // namespace
}  // namespace kobaru::tools
