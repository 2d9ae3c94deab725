// What each tool makes of its command line and subcommand file before any
// GNU program runs: the GNU arguments, and the messages for what it refuses.
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "common/Assembler.h"
#include "common/Compiler.h"
#include "common/Converter.h"
#include "common/Linker.h"
#include "diag/DiagnosticParser.h"
#include "support/TempDir.h"

namespace kobaru::tools {
namespace {

// Compares whole arguments, so a flag that is merely part of a longer item, or is split over two
// items, does not count as present.
bool Has(const std::vector<std::string>& v, const std::string& item) {
    return std::find(v.begin(), v.end(), item) != v.end();
}

// A final newline adds no empty entry: "x\n" gives one line and empty text gives none. This lets
// the tests use the size of the result as the number of messages.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// GoogleTest builds a new fixture for each test, so message text and counts start from nothing.
// The member order matters: session is built from out and source from dir, and C++ initializes
// members in the order of their declaration.
class CompilerPlanTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::ostringstream out;
    ToolSession session{"SHC.exe", out};
    // The source has to exist on disk, because a plan for a file that cannot be opened is refused.
    std::string source = dir.write("main.c", "int main(void) { return 0; }\n");

    // Reads the text and plans from the result, as the tool's two steps. An empty optional means
    // refusal, with the reason in out. Each call shares the fixture's session, so a test that
    // plans several times collects the messages of all its calls.
    std::optional<CompileJob> Plan(const std::string& text, ToolEnvironment env = {},
                                   CompilerKind kind = CompilerKind::SuperHElf) {
        return PlanCompile(ReadCompilerArguments(text), env, kind, session);
    }
};

TEST_F(CompilerPlanTest, MachineCodeForSh4IsBigEndianFreestandingCode) {
    const auto job = Plan(" -cpu=sh4 -code=machinecode -optimize=1 -nolist " + source,
                          {"/sh/include", "/sh/bin/TMP"});
    ASSERT_TRUE(job.has_value()) << out.str();
    EXPECT_EQ(job->source, source);
    // No output is named on the command line, so the name comes from the source: main.c becomes
    // main.obj in the same folder.
    EXPECT_EQ(job->output, dir.file("main.obj"));
    EXPECT_FALSE(job->assemblerOutput);
    // Checks presence without order. Here -optimize=1 arrives as -O2, and the first field of the
    // environment arrives as an -I option.
    for (const char* flag : {"-S", "-m4", "-mb", "-O2", "-ffreestanding", "-I/sh/include"})
        EXPECT_TRUE(Has(job->compilerArgs, flag)) << flag;
    EXPECT_TRUE(Has(job->assemblerArgs, "--isa=sh4"));
    EXPECT_TRUE(Has(job->assemblerArgs, "--big"));
    // A plan with nothing to complain about is silent, so -nolist must be accepted without a
    // warning.
    EXPECT_EQ(session.Errors(), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(CompilerPlanTest, EachKindOfCompilerGetsItsTargetOptionsAndTheAssemblerTheExactType) {
    // The sh1 row shows why both programs are checked: the compiler gets -m1, while the
    // assembler's name for the same CPU is plain "sh". The Sh4Linux row expects one more compiler
    // option than the others.
    const struct {
        const char* cpu;
        CompilerKind kind;
        std::vector<std::string> target;  // in this order, right after -S
        const char* isa;
    } cases[] = {
        {"sh2", CompilerKind::SuperHElf, {"-m2", "-mb"}, "--isa=sh2"},
        {"sh1", CompilerKind::SuperHElf, {"-m1", "-mb"}, "--isa=sh"},
        {"sh3e", CompilerKind::SuperHElf, {"-m3e", "-mb"}, "--isa=sh3e"},
        {"sh4", CompilerKind::Sh4Linux, {"-m4", "-mb", "-fleading-underscore"}, "--isa=sh4"},
    };
    for (const auto& c : cases) {
        const auto job =
            Plan(std::string(" -cpu=") + c.cpu + " -code=machinecode -optimize=1 -nolist " + source,
                 {}, c.kind);
        ASSERT_TRUE(job.has_value()) << c.cpu << ": " << out.str();
        // The expected start of the list is put together per row. For the Sh4Linux row it is -S,
        // -m4, -mb, -fleading-underscore, so the first four compiler arguments are compared and
        // whatever follows them is ignored.
        std::vector<std::string> expected{"-S"};
        expected.insert(expected.end(), c.target.begin(), c.target.end());
        EXPECT_EQ(std::vector<std::string>(
                      job->compilerArgs.begin(),
                      job->compilerArgs.begin() + static_cast<long>(expected.size())),
                  expected)
            << c.cpu;
        // The instruction set must be the assembler's first argument. at() throws on an empty
        // list, which fails the test instead of reading past the end.
        EXPECT_EQ(job->assemblerArgs.at(0), c.isa) << c.cpu;
    }
}

// The make takes ".c", ".cc" and ".cpp" in any letter case for C sources;
// GCC left to itself would compile MAIN.C or x.cpp as C++.
TEST_F(CompilerPlanTest, EverySourceIsCompiledAsCWhateverItsExtension) {
    for (const char* name : {"MAIN.C", "x.cc", "x.cpp", "y.CPP", "main.c"}) {
        const std::string path = dir.write(name, "int f(void) { return 0; }\n");
        const auto job = Plan(" -cpu=sh4 -code=machinecode -optimize=1 -nolist " + path);
        ASSERT_TRUE(job.has_value()) << name << ": " << out.str();
        // Last, so that it applies to the source that follows it.
        ASSERT_GE(job->compilerArgs.size(), 2u);
        // The parentheses around the expected vector keep the preprocessor from taking the comma
        // inside the braces as a separator of macro arguments.
        EXPECT_EQ(std::vector<std::string>(job->compilerArgs.end() - 2, job->compilerArgs.end()),
                  (std::vector<std::string>{"-x", "c"}))
            << name;
    }
}

// The two options are independent: -code=asmcode changes the kind of output and its extension to
// .src, and -optimize=0 changes the level. The absence of -O2 is checked as well, since GCC obeys
// the last -O option it is given and a leftover could undo -O0.
TEST_F(CompilerPlanTest, AsmcodeWritesTheSrcFileAndOptimizeZeroTurnsItOff) {
    const auto job = Plan(" -cpu=sh4 -code=asmcode -optimize=0 -nolist " + source);
    ASSERT_TRUE(job.has_value()) << out.str();
    EXPECT_TRUE(job->assemblerOutput);
    EXPECT_EQ(job->output, dir.file("main.src"));
    EXPECT_TRUE(Has(job->compilerArgs, "-O0"));
    EXPECT_FALSE(Has(job->compilerArgs, "-O2"));
}

TEST_F(CompilerPlanTest, SubcommandsAddIncludesDefinesAndByteOrderAndWarnAtUnknownLines) {
    // The first three lines are ones the planner knows, and the fourth is not. Its position in the
    // file matters, because the warning below is expected to carry line number 4.
    const std::string sub = dir.write("c.sub",
                                      "include=/my dir/inc,/other\n"
                                      "define=DEBUG,LEVEL=3\n"
                                      "endian=little\n"
                                      "listfile=x.lis\n");
    const auto job =
        Plan(" -cpu=sh4 -code=machinecode -optimize=1 -nolist -subcommand=" + sub + " " + source,
             {"/sh/include", ""});
    ASSERT_TRUE(job.has_value()) << out.str();
    const auto& cc = job->compilerArgs;
    // A comma separates folders and a blank does not, so "/my dir/inc,/other" becomes two -I
    // options and the first keeps its blank.
    EXPECT_TRUE(Has(cc, "-I/my dir/inc"));
    EXPECT_TRUE(Has(cc, "-DDEBUG"));
    EXPECT_TRUE(Has(cc, "-DLEVEL=3"));
    // The byte order must replace the default -mb rather than join it, and the assembler must be
    // told the same, or the two programs would disagree about the object's layout.
    EXPECT_TRUE(Has(cc, "-ml"));
    EXPECT_FALSE(Has(cc, "-mb"));
    EXPECT_TRUE(Has(job->assemblerArgs, "--little"));
    // Subcommand folders are searched before SHC_INC.
    const auto mine = std::find(cc.begin(), cc.end(), "-I/other");
    const auto shcInc = std::find(cc.begin(), cc.end(), "-I/sh/include");
    // This has to hold before the positions are compared: end() lies behind every element, so a
    // missing -I/sh/include would let the comparison pass. A missing -I/other needs no such check,
    // as end() is not less than a found position.
    ASSERT_NE(shcInc, cc.end());
    EXPECT_LT(mine, shcInc);
    // The unknown line is a warning at its place in the subcommand file.
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    const ParsedDiagnostic parsed = ParseDiagnosticLine(lines[0]);
    // For a message with a place, the parser's result is the line number.
    EXPECT_EQ(parsed.result, 4);
    EXPECT_EQ(parsed.fileName, sub);
    // An unknown line counts as a warning and not as an error, which is why the job above still
    // has a value.
    EXPECT_EQ(session.Warnings(), 1);
    EXPECT_EQ(session.Errors(), 0);
}

// The rows fill the members by position, so a new member belongs at the end with a default, as
// kind has, or the existing rows would change their meaning.
struct RefusalCase {
    const char* name;
    std::string arguments;  // "%s" stands for the source path
    std::string message;    // a part of the one message line
    CompilerKind kind = CompilerKind::SuperHElf;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in ::testing::Test a
// second time, beside the one inherited through CompilerPlanTest.
class CompilerRefusalTest : public CompilerPlanTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CompilerRefusalTest, ReportsOneLineWithoutAPlaceAndPlansNothing) {
    std::string text = GetParam().arguments;
    const std::size_t at = text.find("%s");
    // Rows without "%s", such as MissingSource and NoSource, pass through unchanged. The test for
    // npos is needed because replace() throws when the position lies past the end.
    if (at != std::string::npos) text.replace(at, 2, source);
    EXPECT_FALSE(Plan(text, {}, GetParam().kind).has_value());
    const auto lines = Lines(out.str());
    // Planning must stop at one message, so a refusal is not followed by others that result from
    // it.
    ASSERT_EQ(lines.size(), 1u) << out.str();
    // These errors concern the command line, so there is no file and line to jump to, and the
    // parser must say so while still recognizing the line as a diagnostic.
    EXPECT_EQ(ParseDiagnosticLine(lines[0]).result, kDiagnosticWithoutPlace);
    EXPECT_NE(lines[0].find(GetParam().message), std::string::npos) << lines[0];
    EXPECT_EQ(session.Errors(), 1);
}

// The name of each row becomes the end of its test name. GoogleTest accepts letters, digits and
// underscores there and needs the names to differ. The second row is refused because of its
// compiler kind: the same options with SuperHElf are planned in the test of target options above.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CompilerRefusalTest,
    ::testing::Values(
        RefusalCase{"Sh2a", " -cpu=sh2a -code=machinecode -optimize=1 -nolist %s",
                    "CPU type \"sh2a\" is not supported (-cpu=sh1, sh2, sh2e, sh3, sh3e or sh4)"},
        RefusalCase{"Sh2WithDebiansCompiler", " -cpu=sh2 -code=machinecode -optimize=1 -nolist %s",
                    "scripts/build-sh-gcc.sh", CompilerKind::Sh4Linux},
        RefusalCase{"EmptyCpu", " -cpu= -code=machinecode -optimize=1 -nolist %s",
                    "CPU type \"\" is not supported"},
        RefusalCase{"BadCode", " -cpu=sh4 -code=listing -optimize=1 -nolist %s", "-code=listing"},
        RefusalCase{"BadOptimize", " -cpu=sh4 -code=machinecode -optimize=2 -nolist %s",
                    "-optimize=2"},
        RefusalCase{"MissingSource", " -cpu=sh4 -code=machinecode -optimize=1 -nolist nothere.c",
                    "cannot open source file \"nothere.c\""},
        RefusalCase{"NoSource", " -cpu=sh4 -code=machinecode -optimize=1 -nolist",
                    "no source file given"},
        RefusalCase{"MissingSubcommand",
                    " -cpu=sh4 -code=machinecode -optimize=1 -nolist -subcommand=none.sub %s",
                    "cannot open subcommand file \"none.sub\""}),
    [](const auto& test) { return test.param.name; });

// "SH3E" shows that the letter case of the CPU type does not matter: the assembler still gets the
// lower-case --isa=sh3e. The source stands before the options here, unlike in the compiler's
// tests.
TEST(AssemblerPlanTest, CpuTypesChooseTheInstructionSet) {
    testing::TempDir dir;
    const std::string source = dir.write("start.src", " nop\n");
    // The first pair is spelled out to fix the element type of the list; the bare braces after it
    // are converted to that type.
    for (auto [cpu, isa] : {std::pair{"sh1", "--isa=sh"},
                            {"sh2", "--isa=sh2"},
                            {"SH3E", "--isa=sh3e"},
                            {"sh4", "--isa=sh4"}}) {
        // A session per CPU type keeps the text shown on a failure to the messages of that one
        // round.
        std::ostringstream out;
        ToolSession session("asmsh", out);
        const auto job = PlanAssemble(ReadAssemblerArguments(source + " -cpu=" + cpu),
                                      {"/sh/include", ""}, session);
        ASSERT_TRUE(job.has_value()) << cpu << ": " << out.str();
        EXPECT_EQ(job->output, dir.file("start.obj"));
        EXPECT_TRUE(Has(job->assemblerArgs, isa)) << cpu;
        EXPECT_TRUE(Has(job->assemblerArgs, "--big"));
        EXPECT_TRUE(Has(job->assemblerArgs, "-I/sh/include"));
    }
}

TEST(AssemblerPlanTest, SourceWithBlanksAndDefinesAsSymbols) {
    testing::TempDir dir;
    const std::string source = dir.write("my dir/start.src", " nop\n");
    // The value of "define" is split at commas, and each part keeps its own equals sign:
    // RAM=0x8C000000 passes unchanged, while FAST, which has no value, becomes FAST=1.
    const std::string sub = dir.write("a.sub", "define=RAM=0x8C000000,FAST\n");
    std::ostringstream out;
    ToolSession session("asmsh", out);
    // The path is joined in without quotes, so the reader itself must see that the blank in "my
    // dir" does not end the source name.
    const auto job =
        PlanAssemble(ReadAssemblerArguments(source + " -cpu=sh4 -subcommand=" + sub), {}, session);
    ASSERT_TRUE(job.has_value()) << out.str();
    EXPECT_EQ(job->source, source);
    const auto& as = job->assemblerArgs;
    EXPECT_TRUE(Has(as, "RAM=0x8C000000"));
    EXPECT_TRUE(Has(as, "FAST=1"));
}

TEST(AssemblerPlanTest, UnknownCpuIsRefused) {
    testing::TempDir dir;
    const std::string source = dir.write("start.src", " nop\n");
    std::ostringstream out;
    ToolSession session("asmsh", out);
    EXPECT_FALSE(
        PlanAssemble(ReadAssemblerArguments(source + " -cpu=sh9"), {}, session).has_value());
    // The whole output is compared, which fixes the prefix with the tool's name, the closing
    // newline and the absence of any second message.
    EXPECT_EQ(out.str(), "** asmsh: error: CPU type \"sh9\" is not supported\n");
}

// Works like the compiler's fixture. The name "lnk" given to the session is what the messages
// below carry after their asterisks.
class LinkerPlanTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::ostringstream out;
    ToolSession session{"lnk", out};

    // Messages from reading a subcommand file and from checking the inputs all end up in out, in
    // the order they are found.
    std::optional<LinkJob> Plan(const std::string& text) {
        return PlanLink(ReadLinkerArguments(text), session);
    }
};

TEST_F(LinkerPlanTest, BareNamesGetObjAndSubcommandsPlaceAndAdd) {
    // One letter is enough as content: the plan succeeds although none of these files is a real
    // object or library.
    const std::string start = dir.write("start.obj", "x");
    const std::string main = dir.write("main.obj", "x");
    const std::string extra = dir.write("extra.obj", "x");
    const std::string lib = dir.write("LIB/rt.lib", "x");
    const std::string lib2 = dir.write("LIB/more.lib", "x");
    // The line "rom D=R" is the sixth, and the warning checked below depends on that count. Lines
    // added before it shift the expected number.
    const std::string sub = dir.write("link.sub",
                                      "start P,C/8C010000\n"
                                      "start D,B/8C080000\n"
                                      "entry _start\n"
                                      "input " +
                                          extra +
                                          "\n"
                                          "library " +
                                          lib2 +
                                          "\n"
                                          "rom D=R\n");
    const std::string base = dir.file("prj");
    // Objects are named without an extension and must be found as .obj files. The output and the
    // map share one base name and are told apart by the .abs and .map added to it.
    const auto job = Plan(dir.file("start") + " " + dir.file("main") + "  -library=" + lib +
                          " -subcommand=" + sub + " -output=" + base + " -print=" + base);
    ASSERT_TRUE(job.has_value()) << out.str();
    // Files from the command line come first, then those that the subcommand file adds. For
    // libraries the same holds: rt.lib, then more.lib.
    EXPECT_EQ(job->objects, (std::vector<std::string>{start, main, extra}));
    EXPECT_EQ(job->libraries, (std::vector<std::string>{lib, lib2}));
    EXPECT_EQ(job->entry, "_start");
    EXPECT_EQ(job->output, base + ".abs");
    EXPECT_EQ(job->map, base + ".map");
    ASSERT_EQ(job->layout.size(), 2u);
    // Addresses are read as hexadecimal without a prefix, so "8C080000" in the second start line
    // is 0x8C080000.
    EXPECT_EQ(job->layout[1].address, 0x8C080000u);
    // The unsupported line is a warning at its place.
    const ParsedDiagnostic parsed = ParseDiagnosticLine(Lines(out.str()).at(0));
    EXPECT_EQ(parsed.result, 6);
    EXPECT_EQ(parsed.fileName, sub);

    // The second argument selects the byte order: true gives -EB here, and false gives -EL in the
    // last check.
    const auto args = LinkerArguments(*job, true, "/tmp/s.x");
    EXPECT_TRUE(Has(args, "-EB"));
    EXPECT_TRUE(Has(args, "-Map=" + base + ".map"));
    // Objects in link order, then the libraries as one group.
    const auto first = std::find(args.begin(), args.end(), start);
    const auto group = std::find(args.begin(), args.end(), "--start-group");
    // Both must be found before they are compared. With no group, its iterator would be end() and
    // the order check would pass for nothing.
    ASSERT_NE(first, args.end());
    ASSERT_NE(group, args.end());
    EXPECT_LT(first, group);
    EXPECT_TRUE(Has(LinkerArguments(*job, false, "/tmp/s.x"), "-EL"));
}

// Covers what happens when options are left out: no -print gives an empty map name, no start line
// still gives one layout entry, and no library gives no group.
TEST_F(LinkerPlanTest, WithoutMapOptionNoMapAndDefaultLayout) {
    dir.write("a.obj", "x");
    const auto job = Plan(dir.file("a") + " -output=" + dir.file("p"));
    ASSERT_TRUE(job.has_value()) << out.str();
    EXPECT_EQ(job->map, "");
    EXPECT_EQ(job->layout.size(), 1u);
    EXPECT_FALSE(Has(LinkerArguments(*job, true, "s.x"), "--start-group"));
}

TEST_F(LinkerPlanTest, LibgccComesLastAfterTheProjectsLibraries) {
    dir.write("a.obj", "x");
    const std::string lib = dir.write("rt.lib", "x");
    const std::string libgcc = "/cc/m2/libgcc.a";
    // Returns the last n arguments; n must not exceed the length of the list.
    auto tail = [](const std::vector<std::string>& args, std::size_t n) {
        return std::vector<std::string>(args.end() - static_cast<long>(n), args.end());
    };
    const auto withLibrary = Plan(dir.file("a") + " -library=" + lib + " -output=" + dir.file("p"));
    ASSERT_TRUE(withLibrary.has_value()) << out.str();
    // The last five arguments are the object, the opening of the group, rt.lib, libgcc and the
    // closing. libgcc sits inside the group because GNU ld searches a group repeatedly, so
    // references between the two libraries are resolved in either direction.
    EXPECT_EQ(
        tail(LinkerArguments(*withLibrary, true, "s.x", libgcc), 5),
        (std::vector<std::string>{dir.file("a.obj"), "--start-group", lib, libgcc, "--end-group"}));

    // With no project library there is nothing to group, so libgcc follows the object directly.
    const auto alone = Plan(dir.file("a") + " -output=" + dir.file("p"));
    ASSERT_TRUE(alone.has_value()) << out.str();
    EXPECT_EQ(tail(LinkerArguments(*alone, true, "s.x", libgcc), 2),
              (std::vector<std::string>{dir.file("a.obj"), libgcc}));
    // Without the libgcc argument nothing is added after the object.
    EXPECT_EQ(LinkerArguments(*alone, true, "s.x").back(), dir.file("a.obj"));
}

TEST_F(LinkerPlanTest, EveryMissingInputIsNamed) {
    dir.write("a.obj", "x");
    // A start line needs a slash and an address after its sections; this one stops at the
    // sections.
    const std::string sub = dir.write("bad.sub", "start P,C\n");
    EXPECT_FALSE(Plan(dir.file("a") + " " + dir.file("gone") + " -library=" + dir.file("no.lib") +
                      " -subcommand=" + sub + " -output=" + dir.file("p"))
                     .has_value());
    const auto lines = Lines(out.str());
    // One run must report all three mistakes, so that the user can mend them together. The
    // existing a.obj is not among them. The subcommand file's error comes first although its
    // option stands after the missing files on the command line.
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(ParseDiagnosticLine(lines[0]).result, 1);  // the start line without address
    EXPECT_EQ(lines[1], "** lnk: error: cannot open object file \"" + dir.file("gone.obj") + "\"");
    EXPECT_EQ(lines[2], "** lnk: error: cannot open library file \"" + dir.file("no.lib") + "\"");
    EXPECT_EQ(session.Errors(), 3);
}

TEST_F(LinkerPlanTest, OutputIsRequired) {
    dir.write("a.obj", "x");
    // The object exists, which leaves the missing output name as the one reason to refuse.
    EXPECT_FALSE(Plan(dir.file("a")).has_value());
    EXPECT_EQ(out.str(), "** lnk: error: no output file given (-output=)\n");
}

// The result follows from the text of the path. An extension other than .abs is treated as part of
// the name, so p.1 becomes p.1.abs. With .abs in any letter case the input stays as spelled, and
// .mot replaces the extension in the output.
TEST(ConverterPlanTest, AddsAbsAndMotOrTakesAnAbsPathAsIs) {
    EXPECT_EQ(PlanConvert("/w/prj").input, "/w/prj.abs");
    EXPECT_EQ(PlanConvert("/w/prj").output, "/w/prj.mot");
    EXPECT_EQ(PlanConvert("/my dir/p.1").input, "/my dir/p.1.abs");
    EXPECT_EQ(PlanConvert("/w/prj.ABS").input, "/w/prj.ABS");
    EXPECT_EQ(PlanConvert("/w/prj.ABS").output, "/w/prj.mot");
}

}  // namespace
}  // namespace kobaru::tools
