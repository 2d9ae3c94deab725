// The debug view's source pane on real files: which file it shows and when
// it reads it again, the current line and its place in view, the breakpoint
// marks and the margin's clicks, and the bounds of what a file can show.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "ViewFixture.h"
#include "debugview/DebugView.h"
#include "debugview/SourceFile.h"
#include "debugview/SourceView.h"
#include "support/FileTimes.h"
#include "support/TempDir.h"

using kobaru::Breakpoint;
using kobaru::DebugPhase;
using kobaru::DebugSnapshot;
using kobaru::DebugView;
using kobaru::SourceView;
using namespace kobaru::testing;

namespace {

// The colour at the middle of a line's breakpoint mark in the margin.
QColor MarkCentre(const DebugView& view, int line) {
    const QImage margin = view.Source()->Margin()->grab().toImage();
    const int mark = view.Source()->fontMetrics().height();
    return margin.pixelColor(mark / 2, MarginPointOf(view, line).y());
}

}  // namespace

class SourceViewTest : public QObject {
    Q_OBJECT
private slots:
    void showLoadsTheFileAndKeepsTheCurrentLineInView();
    void theFileIsReadAgainOnlyWhenAnotherOrChanged();
    void aCallersFrameShowsItsOwnFileAndLine();
    void marginClicksAskForTheLinesBreakpoint();
    void breakpointMarksAreThoseOfTheFileShown();
    void textIsUtf8WithInvalidBytesReplacedAndLinesAsTheDebuggerCounts();
    void aHugeFileShowsItsHeadAndANoteThatIsNoLine();
    void anUnreadableFileIsNamedAndOpensInTheEditorAtTheStop();
    void openInEditorTakesTheCaretLine();
};

void SourceViewTest::showLoadsTheFileAndKeepsTheCurrentLineInView() {
    TempDir dir;
    const std::string file = dir.write("main.c", NumberedLines(2000));
    DebugView view({});
    QVERIFY(ShowOffscreen(view));
    QCOMPARE(view.ShownFile(), std::string());
    QCOMPARE(view.CaretLine(), 0);

    view.Show(StoppedAt(file, 5));
    QCOMPARE(view.ShownFile(), file);
    QCOMPARE(SourceLine(view, 5), QStringLiteral("line 5"));
    QCOMPARE(view.Source()->LineCount(), 2000);
    QCOMPARE(view.Source()->CurrentLine(), 5);
    QCOMPARE(view.CaretLine(), 5);
    QVERIFY(view.Source()->LineInView(5));

    // Far down: brought into the middle of the view.
    view.Show(StoppedAt(file, 1500));
    QCOMPARE(view.Source()->CurrentLine(), 1500);
    QCOMPARE(view.CaretLine(), 1500);
    QVERIFY(view.Source()->LineInView(1500));
    QVERIFY(view.Source()->LineInView(1495));
    QVERIFY(view.Source()->LineInView(1505));

    // A step to a line already in view does not scroll.
    const int top = view.Source()->TopLine();
    view.Show(StoppedAt(file, 1502));
    QCOMPARE(view.Source()->TopLine(), top);
    QCOMPARE(view.Source()->CurrentLine(), 1502);

    view.Show(StoppedAt(file, 3));
    QVERIFY(view.Source()->LineInView(3));

    // A view shown only after the stop brings the line into view once it
    // has its size.
    DebugView later({});
    later.Show(StoppedAt(file, 1200));
    QVERIFY(ShowOffscreen(later));
    QVERIFY(later.Source()->LineInView(1195));
    QVERIFY(later.Source()->LineInView(1205));
    QCOMPARE(later.CaretLine(), 1200);

    // Running: no current line, the file stays.
    DebugSnapshot running;
    running.phase = DebugPhase::Running;
    view.Show(running);
    QCOMPARE(view.Source()->CurrentLine(), 0);
    QCOMPARE(view.ShownFile(), file);
}

void SourceViewTest::theFileIsReadAgainOnlyWhenAnotherOrChanged() {
    TempDir dir;
    const std::string file = dir.write("a.c", "one\ntwo\nsix\n");
    const std::string other = dir.write("b.c", "other\n");
    QVERIFY(SetModifiedTime(file, 1'600'000'000));
    DebugView view({});
    view.Show(StoppedAt(file, 1));
    QCOMPARE(view.Source()->toPlainText(), QStringLiteral("one\ntwo\nsix"));

    // Same size and time: the file counts as the one shown, and a step only
    // moves the marks.
    dir.write("a.c", "ONE\nTWO\nSIX\n");
    QVERIFY(SetModifiedTime(file, 1'600'000'000));
    view.Show(StoppedAt(file, 2));
    QCOMPARE(view.Source()->toPlainText(), QStringLiteral("one\ntwo\nsix"));
    QCOMPARE(view.Source()->CurrentLine(), 2);

    // Changed on disk (saved from the editor): read again.
    QVERIFY(SetModifiedTime(file, 1'600'000'100));
    view.Show(StoppedAt(file, 2));
    QCOMPARE(view.Source()->toPlainText(), QStringLiteral("ONE\nTWO\nSIX"));
    QCOMPARE(view.Source()->CurrentLine(), 2);

    view.Show(StoppedAt(other, 1));
    QCOMPARE(view.ShownFile(), other);
    QCOMPARE(view.Source()->toPlainText(), QStringLiteral("other"));
    view.Show(StoppedAt(file, 3));
    QCOMPARE(view.Source()->toPlainText(), QStringLiteral("ONE\nTWO\nSIX"));
    QCOMPARE(view.CaretLine(), 3);

    // A stop without a source line keeps the file, without a current line.
    view.Show(StoppedAt("", 0));
    QCOMPARE(view.ShownFile(), file);
    QCOMPARE(view.Source()->CurrentLine(), 0);
}

void SourceViewTest::aCallersFrameShowsItsOwnFileAndLine() {
    TempDir dir;
    const std::string inner = dir.write("lib.c", NumberedLines(30));
    const std::string outer = dir.write("main.c", NumberedLines(40));
    DebugSnapshot snapshot = StoppedAt(inner, 12);
    snapshot.frames.push_back({1, {outer, 33, "main", "0x8c010100"}});
    DebugView view({});
    view.Show(snapshot);
    QCOMPARE(view.ShownFile(), inner);
    QVERIFY(view.Source()->CurrentLineInnermost());

    snapshot.selectedFrame = 1;
    view.Show(snapshot);
    QCOMPARE(view.ShownFile(), outer);
    QCOMPARE(view.Source()->CurrentLine(), 33);
    QVERIFY(!view.Source()->CurrentLineInnermost());
}

void SourceViewTest::marginClicksAskForTheLinesBreakpoint() {
    TempDir dir;
    const std::string file = dir.write("blank name 「日本語」.c", NumberedLines(8));
    DebugView view({});
    QVERIFY(ShowOffscreen(view));
    QSignalSpy toggled(&view, &DebugView::breakpointToggled);
    // Before any file: nothing to toggle.
    QTest::mouseClick(view.Source()->Margin(), Qt::LeftButton, {}, QPoint(4, 6));
    QCOMPARE(toggled.count(), 0);

    view.Show(StoppedAt(file, 1));
    for (const int line : {1, 4, 8}) {
        QTest::mouseClick(view.Source()->Margin(), Qt::LeftButton, {}, MarginPointOf(view, line));
        QCOMPARE(toggled.count(), 1);
        const QList<QVariant> args = toggled.takeFirst();
        QCOMPARE(args.at(0).toString(), QString::fromStdString(file));
        QCOMPARE(args.at(1).toInt(), line);
    }
    // Below the last line, or with another button: nothing.
    const QPoint belowLast =
        MarginPointOf(view, 8) + QPoint(0, 5 * view.Source()->fontMetrics().height());
    QTest::mouseClick(view.Source()->Margin(), Qt::LeftButton, {}, belowLast);
    QTest::mouseClick(view.Source()->Margin(), Qt::RightButton, {}, MarginPointOf(view, 2));
    QCOMPARE(toggled.count(), 0);
    // The view only asks: the mark comes with the next state.
    QVERIFY(!view.Source()->BreakpointState(4));
}

void SourceViewTest::breakpointMarksAreThoseOfTheFileShown() {
    TempDir dir;
    const std::string file = dir.write("main.c", NumberedLines(20));
    const std::string other = dir.write("other.c", NumberedLines(20));
    DebugSnapshot snapshot = StoppedAt(file, 2);
    snapshot.breakpoints = {{file, 4, Breakpoint::State::Set},
                            {file, 6, Breakpoint::State::NoCode},
                            {file, 9, Breakpoint::State::Kept},
                            {other, 11, Breakpoint::State::Set}};
    DebugView view({});
    QVERIFY(ShowOffscreen(view));
    view.Show(snapshot);
    const SourceView& source = *view.Source();
    QCOMPARE(source.BreakpointState(4), Breakpoint::State::Set);
    QCOMPARE(source.BreakpointState(6), Breakpoint::State::NoCode);
    QCOMPARE(source.BreakpointState(9), Breakpoint::State::Kept);
    QVERIFY(!source.BreakpointState(11));
    QVERIFY(!source.BreakpointState(2));
    QCOMPARE(source.MarginToolTip(6), QStringLiteral("この行にはコードがありません"));
    QCOMPARE(source.MarginToolTip(4), QString());
    QCOMPARE(source.MarginToolTip(5), QString());
    // As drawn: a kept breakpoint looks like a set one, a line without code
    // has a ring, not a dot.
    const QColor set = MarkCentre(view, 4);
    QCOMPARE(set, QColor(204, 0, 0));
    QCOMPARE(MarkCentre(view, 9), set);
    QVERIFY(MarkCentre(view, 6) != set);
    QCOMPARE(MarkCentre(view, 6), MarkCentre(view, 5));

    // A step with the breakpoint gone; another file's marks on showing it.
    snapshot.breakpoints.erase(snapshot.breakpoints.begin());
    view.Show(snapshot);
    QVERIFY(!source.BreakpointState(4));
    QCOMPARE(source.BreakpointState(6), Breakpoint::State::NoCode);
    snapshot.where.file = other;
    snapshot.frames = {{0, snapshot.where}};
    view.Show(snapshot);
    QCOMPARE(source.BreakpointState(11), Breakpoint::State::Set);
    QVERIFY(!source.BreakpointState(6));
    // With no debugger running the kept ones stay.
    DebugSnapshot idle;
    idle.breakpoints = {{other, 3, Breakpoint::State::Kept}};
    view.Show(idle);
    QCOMPARE(source.BreakpointState(3), Breakpoint::State::Kept);
    QVERIFY(!source.BreakpointState(11));
    QCOMPARE(source.CurrentLine(), 0);
}

void SourceViewTest::textIsUtf8WithInvalidBytesReplacedAndLinesAsTheDebuggerCounts() {
    TempDir dir;
    const std::string file =
        dir.write("mixed.c", "// 日本語\r\nint a;\xff\xfe\r\n<b>not bold</b> & \"q\"\n\tx;");
    DebugView view({});
    view.Show(StoppedAt(file, 4));
    QCOMPARE(view.Source()->LineCount(), 4);
    QCOMPARE(SourceLine(view, 1), QStringLiteral("// 日本語"));
    QCOMPARE(SourceLine(view, 2), QStringLiteral("int a;\uFFFD\uFFFD"));
    QCOMPARE(SourceLine(view, 3), QStringLiteral("<b>not bold</b> & \"q\""));
    QCOMPARE(SourceLine(view, 4), QStringLiteral("\tx;"));
    QCOMPARE(view.CaretLine(), 4);

    const std::string empty = dir.write("empty.c", "");
    view.Show(StoppedAt(empty, 1));
    QCOMPARE(view.Source()->LineCount(), 0);
    QCOMPARE(view.Source()->CurrentLine(), 0);
    QCOMPARE(view.CaretLine(), 0);
}

void SourceViewTest::aHugeFileShowsItsHeadAndANoteThatIsNoLine() {
    TempDir dir;
    // Lines of 64 bytes with CR LF, past the limit by a few lines; a line
    // longer than a line may be in the middle.
    std::string text;
    const std::string row(62, 'x');
    const int lines = static_cast<int>(kobaru::kSourceBytes / 64) + 100;
    for (int i = 0; i < lines; ++i) text += (i == 10 ? std::string(100000, 'y') : row) + "\r\n";
    const std::string file = dir.write("huge.c", text);
    DebugView view({});
    QVERIFY(ShowOffscreen(view));
    view.Show(StoppedAt(file, 20));
    const SourceView& source = *view.Source();
    QVERIFY(source.Cut());
    QVERIFY(source.LineCount() < lines);
    QVERIFY(source.LineCount() > lines - 2000);
    QCOMPARE(source.document()->blockCount(), source.LineCount() + 1);
    QVERIFY(source.document()->lastBlock().text().contains(QStringLiteral("MiB")));
    QCOMPARE(SourceLine(view, source.LineCount()), QString::fromStdString(row));
    QCOMPARE(SourceLine(view, 11).size(), kobaru::kSourceLineChars + 1);
    QCOMPARE(SourceLine(view, 12), QString::fromStdString(row));

    // The note line is no line to stop at or set a breakpoint on.
    QSignalSpy toggled(&view, &DebugView::breakpointToggled);
    view.Show(StoppedAt(file, source.LineCount() + 1));
    QCOMPARE(source.CurrentLine(), 0);
    view.Show(StoppedAt(file, source.LineCount()));
    QCOMPARE(source.CurrentLine(), source.LineCount());
    QTest::mouseClick(source.Margin(), Qt::LeftButton, {},
                      MarginPointOf(view, source.LineCount() + 1));
    QCOMPARE(toggled.count(), 0);
    QTest::mouseClick(source.Margin(), Qt::LeftButton, {}, MarginPointOf(view, source.LineCount()));
    QCOMPARE(toggled.count(), 1);
    QTextCursor end(source.document()->lastBlock());
    view.Source()->setTextCursor(end);
    QCOMPARE(view.CaretLine(), source.LineCount());
}

void SourceViewTest::anUnreadableFileIsNamedAndOpensInTheEditorAtTheStop() {
    TempDir dir;
    const std::string missing = dir.file("gone.c");
    DebugView view({});
    QSignalSpy open(&view, &DebugView::openInEditor);
    view.Show(StoppedAt(missing, 17));
    QCOMPARE(view.ShownFile(), missing);
    QVERIFY(!view.Source()->Readable());
    QCOMPARE(view.CaretLine(), 0);
    auto* name = view.findChild<QLabel*>(QStringLiteral("SourceFileName"));
    QVERIFY(name->text().startsWith(QString::fromStdString(missing)));
    QVERIFY(name->text().contains(QStringLiteral("読めません")));
    auto* button = view.findChild<QPushButton*>(QStringLiteral("OpenInEditor"));
    QVERIFY(button->isEnabled());
    button->click();
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).toString(), QString::fromStdString(missing));
    QCOMPARE(open.at(0).at(1).toInt(), 17);

    // Once it is there, the next stop reads it.
    dir.write("gone.c", NumberedLines(20));
    view.Show(StoppedAt(missing, 17));
    QVERIFY(view.Source()->Readable());
    QCOMPARE(view.CaretLine(), 17);
    QVERIFY(!name->text().contains(QStringLiteral("読めません")));
}

void SourceViewTest::openInEditorTakesTheCaretLine() {
    TempDir dir;
    const std::string file = dir.write("main.c", NumberedLines(30));
    DebugView view({});
    auto* button = view.findChild<QPushButton*>(QStringLiteral("OpenInEditor"));
    QVERIFY(!button->isEnabled());
    QSignalSpy open(&view, &DebugView::openInEditor);
    view.Show(StoppedAt(file, 12));
    button->click();
    QCOMPARE(open.takeFirst().at(1).toInt(), 12);
    // The user moves the caret; a step that stays on the line leaves it.
    view.Source()->setTextCursor(QTextCursor(view.Source()->document()->findBlockByNumber(24)));
    view.Show(StoppedAt(file, 12));
    QCOMPARE(view.CaretLine(), 25);
    button->click();
    const QList<QVariant> args = open.takeFirst();
    QCOMPARE(args.at(0).toString(), QString::fromStdString(file));
    QCOMPARE(args.at(1).toInt(), 25);
}

QTEST_MAIN(SourceViewTest)
#include "SourceViewTest.moc"
