/*
 * Runs single lines as GCC, GAS, LD and objcopy print them through RewriteGnuLine and compares the
 * new text and its kind with a table. The rewritten text then goes into ParseDiagnosticLine, so a
 * row also pins that the rewriter and the result pane's parser agree on one form, and a change to
 * either has to keep the other working. A last test gives RewriteGnuOutput a whole block of output
 * to see how it is cut into lines. Both tests share one list of GNU program names.
 */
#include "common/GnuMessages.h"

#include <gtest/gtest.h>

#include "diag/DiagnosticParser.h"

namespace kobaru::tools {
namespace {

// Names that count as the speaker when they stand before the first colon. The tool's own name
// takes their place: with tool "lnk", "sh-elf-ld: cannot find nothere.obj..." becomes "** lnk:
// error: cannot find nothere.obj...".
const std::vector<std::string> kPrograms{"sh4-linux-gnu-gcc", "cc1", "sh-elf-as", "sh-elf-ld",
                                         "sh-elf-objcopy"};

// The rows fill these fields by position, so a field added or moved here has to be added or moved
// in the rows too.
struct MessageCase {
    const char* gnu;
    const char* tool;
    const char* expected;
    MessageKind kind;
    // The line number when the message has a place, so "bad.c(4) : warning: ..." gives 4;
    // otherwise kNoPlace or kNone.
    int parsed;              // what the result pane's parser makes of the line
    // Compared only when the parser reports a place; the "" in the other rows is a filler.
    const char* parsedFile;  // for a line with a place
};

// Holds no state of its own: it gives TEST_P its parameter type and its suite name, which
// INSTANTIATE_TEST_SUITE_P below must repeat.
class GnuMessagesTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(GnuMessagesTest, RewritesIntoTheResultPaneForm) {
    const MessageCase& c = GetParam();
    const RewrittenLine line = RewriteGnuLine(c.gnu, c.tool, kPrograms);
    EXPECT_EQ(line.text, c.expected);
    EXPECT_EQ(line.kind, c.kind);
    // Parses the text actually produced, not c.expected, so a wrong rewrite shows its effect on
    // the parser in the same run.
    const ParsedDiagnostic parsed = ParseDiagnosticLine(line.text);
    EXPECT_EQ(parsed.result, c.parsed);
    // The condition is the parser's own answer. If it misses a place, the file name goes unchecked
    // and the comparison of result above has to catch it.
    if (parsed.HasPlace()) {
        EXPECT_EQ(parsed.fileName, c.parsedFile);
    }
}

// The two results that carry no line number: kNone for ordinary output, kNoPlace for a diagnostic
// that starts with "** " and the tool's name.
constexpr int kNone = kNoDiagnostic;
constexpr int kNoPlace = kDiagnosticWithoutPlace;

// A place loses its column: "bad.c:4:9: warning:" turns into "bad.c(4) : warning:". A fatal error
// keeps its wording but counts as Error, and a note still parses as a diagnostic with a line.
// Linker and objcopy lines without a severity word get "error:" put in, except "in function"
// lines, which only swap the program name and stay Other.
INSTANTIATE_TEST_SUITE_P(
    RealToolLines, GnuMessagesTest,
    ::testing::Values(
        // GCC: file, line and column; the file name stays as printed.
        MessageCase{"/w/prj/bad.c:5:5: error: expected ';' before 'return'", "SHC.exe",
                    "/w/prj/bad.c(5) : error: expected ';' before 'return'", MessageKind::Error, 5,
                    "/w/prj/bad.c"},
        MessageCase{"bad.c:4:9: warning: unused variable 'x' [-Wunused-variable]", "SHC.exe",
                    "bad.c(4) : warning: unused variable 'x' [-Wunused-variable]",
                    MessageKind::Warning, 4, "bad.c"},
        MessageCase{"b.h:1:22: note: each undeclared identifier is reported only once", "SHC.exe",
                    "b.h(1) : note: each undeclared identifier is reported only once",
                    MessageKind::Note, 1, "b.h"},
        MessageCase{"main.c:1:10: fatal error: nothere.h: No such file or directory", "SHC.exe",
                    "main.c(1) : fatal error: nothere.h: No such file or directory",
                    MessageKind::Error, 1, "main.c"},
        // A message text holding parentheses keeps them after the place.
        MessageCase{"b.h:1:22: error: 'v' undeclared (first use in this function)", "SHC.exe",
                    "b.h(1) : error: 'v' undeclared (first use in this function)",
                    MessageKind::Error, 1, "b.h"},
        // GCC without a place.
        MessageCase{"cc1: fatal error: nothere.c: No such file or directory", "SHC.exe",
                    "** SHC.exe: fatal error: nothere.c: No such file or directory",
                    MessageKind::Error, kNoPlace, ""},
        MessageCase{"sh4-linux-gnu-gcc: error: unrecognized command-line option '-Wx'", "SHC.exe",
                    "** SHC.exe: error: unrecognized command-line option '-Wx'", MessageKind::Error,
                    kNoPlace, ""},
        // GCC context lines pass unchanged and are no diagnostics.
        MessageCase{"bad.c: In function 'f':", "SHC.exe",
                    "bad.c: In function 'f':", MessageKind::Other, kNone, ""},
        MessageCase{"In file included from /w/prj/bad.c:1:", "SHC.exe",
                    "In file included from /w/prj/bad.c:1:", MessageKind::Other, kNone, ""},
        MessageCase{"                 from main.c:3,", "SHC.exe", "                 from main.c:3,",
                    MessageKind::Other, kNone, ""},
        MessageCase{"compilation terminated.", "SHC.exe", "compilation terminated.",
                    MessageKind::Other, kNone, ""},
        // GAS: line without column, severity in capitals.
        MessageCase{"e.src:2: Error: unknown opcode", "asmsh", "e.src(2) : error: unknown opcode",
                    MessageKind::Error, 2, "e.src"},
        MessageCase{"start.src:12: Warning: misaligned data", "asmsh",
                    "start.src(12) : warning: misaligned data", MessageKind::Warning, 12,
                    "start.src"},
        MessageCase{"Error: can't open x.src for reading: No such file or directory", "asmsh",
                    "** asmsh: error: can't open x.src for reading: No such file or directory",
                    MessageKind::Error, kNoPlace, ""},
        MessageCase{"e.src: Assembler messages:", "asmsh",
                    "e.src: Assembler messages:", MessageKind::Other, kNone, ""},
        // LD: a source line from debug information, no severity word.
        MessageCase{"/w/prj/main.c:5: undefined reference to `missing_function'", "lnk",
                    "/w/prj/main.c(5) : error: undefined reference to `missing_function'",
                    MessageKind::Error, 5, "/w/prj/main.c"},
        // LD without line information: the section offset is no place.
        MessageCase{"(.text+0x10): undefined reference to `add'", "lnk",
                    "** lnk: error: (.text+0x10): undefined reference to `add'", MessageKind::Error,
                    kNoPlace, ""},
        MessageCase{"sh-elf-ld: cannot find nothere.obj: No such file or directory", "lnk",
                    "** lnk: error: cannot find nothere.obj: No such file or directory",
                    MessageKind::Error, kNoPlace, ""},
        MessageCase{"sh-elf-ld: warning: cannot find entry symbol go; defaulting to 00001000",
                    "lnk", "** lnk: warning: cannot find entry symbol go; defaulting to 00001000",
                    MessageKind::Warning, kNoPlace, ""},
        MessageCase{"sh-elf-ld: main.obj: in function `main':", "lnk",
                    "lnk: main.obj: in function `main':", MessageKind::Other, kNone, ""},
        MessageCase{"sh-elf-objcopy: x.abs: file format not recognized", "cnvs",
                    "** cnvs: error: x.abs: file format not recognized", MessageKind::Error,
                    kNoPlace, ""},
        MessageCase{"", "lnk", "", MessageKind::Other, kNone, ""}));

TEST(GnuOutputTest, SplitsLinesAndKeepsALastLineWithoutBreak) {
    // One break is \r\n, the other \n, and the tail has none. The \r must go with the break, or
    // lines[0] would not match.
    const auto lines =
        RewriteGnuOutput("a.c: In function 'f':\r\na.c:3:1: error: x\nlast", "SHC.exe", kPrograms);
    // Stops here on a wrong count, since the checks below index three elements.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "a.c: In function 'f':");
    EXPECT_EQ(lines[1].text, "a.c(3) : error: x");
    EXPECT_EQ(lines[2].text, "last");
    // No output gives no lines at all, whereas RewriteGnuLine turns a single empty line into an
    // empty line.
    EXPECT_TRUE(RewriteGnuOutput("", "SHC.exe", kPrograms).empty());
}

}  // namespace
}  // namespace kobaru::tools
