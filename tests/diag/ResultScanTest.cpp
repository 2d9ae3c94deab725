/*
 * Runs the result scan and the diagnostic stepping on a fake pane and a recording status bar. A
 * test sets the pane's text, calls the scan, and then reads back what the scan left there:
 * underlined lines, severities, the selected line, the caret and the focus. The stepping tests
 * start from that state, because the next diagnostic is looked for from the caret. Line numbers in
 * the pane count from 0, while those in the status texts count from 1.
 */
#include <gtest/gtest.h>

#include "diag/ResultScan.h"
#include "support/FakeResultPane.h"
#include "support/RecordingStatusBar.h"

using namespace kobaru;
using kobaru::testing::FakeResultPane;
using kobaru::testing::RecordingStatusBar;

// A blank comes first, then the number padded to five places: 12 gives one blank plus three of
// padding. A number of six digits is not cut; the text just grows by one character.
TEST(ScanStatusText, NumberRightAlignedInFivePlaces) {
    EXPECT_EQ(ScanStatusText(12), "    12 行判定中");
    EXPECT_EQ(ScanStatusText(1), "     1 行判定中");
    EXPECT_EQ(ScanStatusText(99999), " 99999 行判定中");
    EXPECT_EQ(ScanStatusText(123456), " 123456 行判定中");
}

TEST(ScanResults, UnderlinesEveryDiagnosticAndSelectsTheFirst) {
    FakeResultPane pane;
    RecordingStatusBar status;
    pane.SetText(
        "SH C compiler\n"          // 0
        "** 2 errors\n"            // 1: without a place, the first marked
        "main.c(12): E1 syntax\n"  // 2
        "Options (a) set: x\n"     // 3
        "(0):x\n"                  // 4: a place, line 0
        "\tsub.c(3): tab kept\n"   // 5
        "(0) no place\n"           // 6
        "done\n");
    ScanResults(pane, status);

    EXPECT_EQ(pane.underlined, (std::set<int>{1, 2, 4, 5, 6}));
    EXPECT_EQ(pane.selectedLine, 1);
    EXPECT_FALSE(pane.caretAtEnd);
    EXPECT_EQ(pane.focusCount, 1);
    // One status text per line, numbered from 1, then empty.
    std::vector<std::string> expected;
    // The closing line break adds no ninth line, so eight numbered texts and the empty one make
    // nine entries.
    for (int i = 1; i <= 8; ++i) expected.push_back(ScanStatusText(i));
    expected.push_back("");
    EXPECT_EQ(status.activity, expected);
}

TEST(ScanResults, WithoutDiagnosticsTheCaretGoesToTheEnd) {
    // The status texts expected are one for each line plus the final empty one: two lines give 3,
    // and a last line without a break still counts, so 1 + 1 = 2.
    struct Case {
        const char* text;
        std::size_t statusTexts;
    };
    const Case cases[] = {
        {"", 1},  // empty pane: only the cleared status
        {"compiled\nlinked\n", 3},
        {"no break at the end", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeResultPane pane;
        RecordingStatusBar status;
        pane.SetText(c.text);
        ScanResults(pane, status);
        EXPECT_TRUE(pane.underlined.empty());
        EXPECT_FALSE(pane.selectedLine.has_value());
        EXPECT_TRUE(pane.caretAtEnd);
        // The pane takes the focus once whether or not something was found.
        EXPECT_EQ(pane.focusCount, 1);
        EXPECT_EQ(status.activity.size(), c.statusTexts);
        EXPECT_EQ(status.Activity(), "");
    }
}

namespace {
// A pane whose line count is read again on every pass: lines that appear
// while the scan runs are covered, lines that vanish are not asked for.
class GrowingPane : public FakeResultPane {
public:
    // Counts the calls made through the pane's interface; the text itself stays with the base
    // class.
    int LineCount() const override {
        ++countReads;
        return FakeResultPane::LineCount();
    }
    // The bound is taken from the base class directly, so this check does not add to countReads
    // and the test sees only the scan's own reads.
    std::string LineText(int line) const override {
        if (line >= FakeResultPane::LineCount())
            ADD_FAILURE() << "line " << line << " is past the end";
        return FakeResultPane::LineText(line);
    }
    // Mutable because LineCount is const but has to count its calls.
    mutable int countReads = 0;
};
}  // namespace

TEST(ScanResults, ReadsTheLineCountOnEveryPass) {
    GrowingPane pane;
    RecordingStatusBar status;
    pane.SetText("a.c(1): x\nb\nc.c(2): y\n");
    ScanResults(pane, status);
    EXPECT_EQ(pane.countReads, 4);  // three lines and the final check
    EXPECT_EQ(pane.underlined, (std::set<int>{0, 2}));
    EXPECT_EQ(pane.selectedLine, 0);
}

TEST(ScanResults, ColoursDiagnosticsBySeverityAndCountsThem) {
    FakeResultPane pane;
    RecordingStatusBar status;
    pane.SetText(
        "main.c(3) : error: expected ';'\n"               // 0
        "main.c: In function 'f':\n"                      // 1: no diagnostic
        "main.c(4) : warning: unused variable 'x'\n"      // 2
        "main.c(1) : note: declared here\n"               // 3
        "main.c(12) : 2225 (E) Undeclared name\n"         // 4
        "main.c(13) : 1300 (W) Function not declared\n"   // 5
        "main.c(14): something odd\n"                     // 6: names no severity
        "** 2 errors\n"                                   // 7
        "m.c(3) : 警告: 変数 x\n"                         // 8
        "** /p/BIN/lnk を起動できません: No such file\n"  // 9
        "** cnvs: cannot open a.abs\n");                  // 10
    const DiagnosticCounts counts = ScanResults(pane, status);
    EXPECT_EQ(counts, (DiagnosticCounts{6, 3, 1}));
    EXPECT_EQ(pane.severities, (std::map<int, Severity>{{0, Severity::Error},
                                                        {2, Severity::Warning},
                                                        {3, Severity::Other},
                                                        {4, Severity::Error},
                                                        {5, Severity::Warning},
                                                        {6, Severity::Error},
                                                        {7, Severity::Error},
                                                        {8, Severity::Warning},
                                                        {9, Severity::Error},
                                                        {10, Severity::Error}}));
    EXPECT_EQ(pane.underlined, (std::set<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(FindDiagnosticLine, StepsToTheNearestDiagnosticEitherWay) {
    FakeResultPane pane;
    pane.SetText(
        "SH C compiler\n"    // 0
        "main.c(3): e1\n"    // 1
        "plain\n"            // 2
        "** 1 unresolved\n"  // 3
        "plain\n");          // 4
    // The line in from is not itself considered: from 1 going down the answer is 3, not 1. A
    // result of -1 means there is none that way.
    struct Case {
        int from;
        int step;
        int found;
    };
    // The values -1 and 5 lie just outside the five lines and let a search start before the first
    // or after the last line, so that no line is skipped.
    const Case cases[] = {
        {-1, 1, 1}, {0, 1, 1},  {1, 1, 3},  {2, 1, 3},   {3, 1, -1},  {4, 1, -1},
        {5, -1, 3}, {4, -1, 3}, {3, -1, 1}, {1, -1, -1}, {0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDiagnosticLine(pane, c.from, c.step), c.found)
            << c.from << " step " << c.step;
}

TEST(SelectNextDiagnostic, MovesFromTheCaretAndTakesTheScannedFirstOnce) {
    FakeResultPane pane;
    pane.SetText(
        "SH C compiler\n"    // 0
        "main.c(3): e1\n"    // 1
        "plain\n"            // 2
        "** 1 unresolved\n"  // 3
        "plain\n");          // 4
    RecordingStatusBar status;
    ScanResults(pane, status);
    ASSERT_EQ(pane.selectedLine, 1);

    // Right after the make: the selected first diagnostic itself.
    EXPECT_TRUE(SelectNextDiagnostic(pane, 1, true));
    EXPECT_EQ(pane.selectedLine, 1);
    EXPECT_TRUE(SelectNextDiagnostic(pane, 1, false));
    EXPECT_EQ(pane.selectedLine, 3);
    // None further: nothing changes.
    EXPECT_FALSE(SelectNextDiagnostic(pane, 1, false));
    EXPECT_EQ(pane.selectedLine, 3);
    EXPECT_TRUE(SelectNextDiagnostic(pane, -1, false));
    EXPECT_EQ(pane.selectedLine, 1);
    EXPECT_FALSE(SelectNextDiagnostic(pane, -1, false));

    // From a line that is no diagnostic, the flag changes nothing.
    pane.PutCaretOnLine(2);
    EXPECT_TRUE(SelectNextDiagnostic(pane, 1, true));
    EXPECT_EQ(pane.selectedLine, 3);
    pane.PutCaretOnLine(2);
    EXPECT_TRUE(SelectNextDiagnostic(pane, -1, true));
    EXPECT_EQ(pane.selectedLine, 1);
}
