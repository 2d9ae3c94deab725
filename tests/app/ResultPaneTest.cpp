// The result pane on the real widget: the line model the core sees, the
// underline of diagnostic lines as the user sees it, selection and caret.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "app/ResultPaneEdit.h"

using kobaru::ResultPaneEdit;

namespace {

// Two panes that look alike: same size, font and colours, shown offscreen.
void Prepare(ResultPaneEdit& pane, const QFont& font) {
    pane.resize(360, 160);
    pane.setFont(font);
    QPalette p = pane.palette();
    p.setColor(QPalette::Base, QColor(0, 64, 0));
    p.setColor(QPalette::Text, Qt::white);
    pane.setPalette(p);
    pane.show();
}

QImage Look(ResultPaneEdit& pane) {
    QCoreApplication::processEvents();
    return pane.viewport()->grab().toImage();
}

// The plain way to underline a line: merge underline into the document's
// character formats. Slow on a long log, but obviously what the user should
// see.
void UnderlineByCharFormat(QPlainTextEdit& pane, int line) {
    QTextCursor cursor(pane.document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.mergeCharFormat(underline);
}

QFont PaneFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(10);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

class ResultPaneTest : public QObject {
    Q_OBJECT
private slots:
    void linesAsALineListCountsThem_data();
    void linesAsALineListCountsThem();
    void underlineLooksLikeMergedUnderlineKeepingStyle_data();
    void underlineLooksLikeMergedUnderlineKeepingStyle();
    void newFontOnAllTextDropsTheUnderlines();
    void selectLineSelectsTheWholeLineAndCaretLineFollows();
    void aSelectedLongLineShowsItsStart();
    void paneIsReadOnlyKeepsTabAndShowsSelectionWithoutFocus();
    void appendedTextGoesInOnceAndFollowsTheEnd();
    void aLongFlushSettlesTheScrollBarBeforeTheBulk();
};

void ResultPaneTest::linesAsALineListCountsThem_data() {
    QTest::addColumn<QStringList>("steps");  // "L:text" AppendLine, "T:text" AppendText
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << QStringList{} << "" << QStringList{};
    QTest::newRow("line on empty pane") << QStringList{"L:a"} << "a\n" << QStringList{"a"};
    QTest::newRow("empty line on empty pane") << QStringList{"L:"} << "\n" << QStringList{""};
    QTest::newRow("text then text joins") << QStringList{"T:ab", "T:cd\n"} << "abcd\n"
                                          << QStringList{"abcd"};
    QTest::newRow("line after finished text")
        << QStringList{"T:out\n", "L:", "T:next\n"} << "out\n\nnext\n"
        << QStringList{"out", "", "next"};
    QTest::newRow("line after unfinished text")
        << QStringList{"T:out", "L:cmd", "T:next\n"} << "out\ncmdnext\n"
        << QStringList{"out", "cmdnext"};
    QTest::newRow("CR LF and lone CR break lines")
        << QStringList{"T:a\r\nb\rc"} << "a\nb\nc" << QStringList{"a", "b", "c"};
}

void ResultPaneTest::linesAsALineListCountsThem() {
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    ResultPaneEdit pane;
    pane.AppendText("stale\n");
    pane.Clear();
    for (const QString& step : steps) {
        const std::string arg = step.mid(2).toStdString();
        if (step.startsWith(QLatin1String("L:")))
            pane.AppendLine(arg);
        else
            pane.AppendText(arg);
    }
    QCOMPARE(pane.Text(), text);
    QCOMPARE(pane.LineCount(), lines.size());
    // In order (the scan's way) and out of order (a lookup).
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(QString::fromStdString(pane.LineText(i)), lines[i]);
    for (int i = lines.size() - 1; i >= 0; --i)
        QCOMPARE(QString::fromStdString(pane.LineText(i)), lines[i]);
}

void ResultPaneTest::underlineLooksLikeMergedUnderlineKeepingStyle_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("strikeOut");
    QTest::newRow("plain") << false << false << false;
    QTest::newRow("bold") << true << false << false;
    QTest::newRow("italic and strike-out") << false << true << true;
}

void ResultPaneTest::underlineLooksLikeMergedUnderlineKeepingStyle() {
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, strikeOut);
    QFont font = PaneFont();
    font.setBold(bold);
    font.setItalic(italic);
    font.setStrikeOut(strikeOut);
    const std::string log = "main.c(12): error\nok line\n** 2 messages\nlast\n";

    ResultPaneEdit fast;
    Prepare(fast, font);
    fast.AppendText(log);
    const QImage before = Look(fast);
    fast.UnderlineLine(0);
    fast.UnderlineLine(2);
    fast.UnderlineLine(2);  // twice is once

    ResultPaneEdit reference;
    Prepare(reference, font);
    reference.AppendText(log);
    reference.Flush();  // the document itself is underlined here
    UnderlineByCharFormat(reference, 0);
    UnderlineByCharFormat(reference, 2);

    const QImage after = Look(fast);
    QVERIFY(after != before);
    QCOMPARE(after, Look(reference));
    QVERIFY(fast.LineUnderlined(0));
    QVERIFY(!fast.LineUnderlined(1));
    QVERIFY(fast.LineUnderlined(2));
    // The text itself is untouched.
    QCOMPARE(fast.Text().toStdString(), log);
}

void ResultPaneTest::newFontOnAllTextDropsTheUnderlines() {
    const std::string log = "main.c(12): error\nok line\n";
    QFont chosen = PaneFont();
    chosen.setPointSize(12);
    chosen.setItalic(true);

    // The result font command's way: the chosen style over all text, then
    // the pane's own font.
    const auto applyToAll = [&](ResultPaneEdit& pane) {
        pane.Flush();
        QTextCursor all(pane.document());
        all.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFont(chosen);
        all.mergeCharFormat(format);
        pane.setFont(chosen);
    };

    ResultPaneEdit underlined;
    Prepare(underlined, PaneFont());
    underlined.AppendText(log);
    underlined.UnderlineLine(0);
    Look(underlined);
    applyToAll(underlined);

    ResultPaneEdit never;
    Prepare(never, PaneFont());
    never.AppendText(log);
    applyToAll(never);

    QVERIFY(!underlined.LineUnderlined(0));
    QCOMPARE(Look(underlined), Look(never));

    // Setting only the pane's font (the same font chosen again) drops them too.
    underlined.UnderlineLine(1);
    QVERIFY(underlined.LineUnderlined(1));
    underlined.setFont(PaneFont());
    QVERIFY(!underlined.LineUnderlined(1));
}

// After a make the first diagnostic is selected: the start of its line
// (the file name) is in view, not the end of the selection, and the
// selection stays the whole line.
void ResultPaneTest::aSelectedLongLineShowsItsStart() {
    ResultPaneEdit pane;
    pane.resize(300, 80);
    pane.show();
    QString log;
    for (int i = 0; i < 50; ++i) log += QStringLiteral("line %1\n").arg(i);
    const QString diagnostic =
        QStringLiteral("/home/user/project/src/main.c(12) : error: ") + QString(200, u'x');
    log += diagnostic + QStringLiteral("\nafter\n");
    pane.AppendText(log.toStdString());

    pane.SelectLine(50);
    QCoreApplication::processEvents();
    QCOMPARE(pane.textCursor().selectedText(), diagnostic);
    QCOMPARE(pane.horizontalScrollBar()->value(), 0);
    QTextCursor start(pane.document()->findBlockByNumber(50));
    QVERIFY(pane.viewport()->rect().contains(pane.cursorRect(start).topLeft()));

    // Scrolled away sideways before: the start comes back into view.
    pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->maximum());
    pane.SelectLine(50);
    QCoreApplication::processEvents();
    QCOMPARE(pane.horizontalScrollBar()->value(), 0);
    QCOMPARE(pane.textCursor().selectedText(), diagnostic);
}

void ResultPaneTest::selectLineSelectsTheWholeLineAndCaretLineFollows() {
    ResultPaneEdit pane;
    pane.resize(300, 80);
    pane.show();
    QString log;
    for (int i = 0; i < 200; ++i) log += QStringLiteral("line %1\n").arg(i);
    pane.AppendText(log.toStdString());

    pane.SelectLine(150);
    QCOMPARE(pane.textCursor().selectedText(), QStringLiteral("line 150"));
    QCOMPARE(pane.CaretLine(), 150);
    // Brought into view.
    QCoreApplication::processEvents();
    const QRect caret = pane.cursorRect();
    QVERIFY(pane.viewport()->rect().intersects(caret));

    pane.MoveCaretToEnd();
    QVERIFY(!pane.textCursor().hasSelection());
    QCOMPARE(pane.textCursor().position(), pane.document()->characterCount() - 1);
    QCOMPARE(pane.CaretLine(), 200);  // the empty block after the last break

    pane.Clear();
    QCOMPARE(pane.LineCount(), 0);
    pane.MoveCaretToEnd();
    QCOMPARE(pane.CaretLine(), 0);
}

void ResultPaneTest::paneIsReadOnlyKeepsTabAndShowsSelectionWithoutFocus() {
    QWidget window;
    auto* pane = new ResultPaneEdit(&window);
    auto* other = new QPlainTextEdit(&window);
    other->move(0, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pane->AppendText("abc\n");
    pane->setFocus();
    QVERIFY(pane->hasFocus());

    QTest::keyClick(pane, Qt::Key_Tab);
    QVERIFY(pane->hasFocus());
    QTest::keyClick(pane, Qt::Key_X);
    QCOMPARE(pane->Text(), QStringLiteral("abc\n"));
    QVERIFY(pane->isReadOnly());
    QCOMPARE(pane->lineWrapMode(), QPlainTextEdit::NoWrap);

    const QPalette p = pane->palette();
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
             p.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText),
             p.color(QPalette::Active, QPalette::HighlightedText));
}

void ResultPaneTest::appendedTextGoesInOnceAndFollowsTheEnd() {
    ResultPaneEdit pane;
    pane.resize(300, 80);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    int inserts = 0;
    connect(pane.document(), &QTextDocument::contentsChange, &pane,
            [&](int, int, int added) { inserts += added > 0 ? 1 : 0; });

    // Many appends between two rounds of the event loop: one insertion.
    for (int i = 0; i < 200; ++i) pane.AppendLine("line " + std::to_string(i));
    QCOMPARE(inserts, 0);
    QCoreApplication::processEvents();
    QCOMPARE(inserts, 1);
    QCOMPARE(pane.LineCount(), 200);
    // The view followed the text to its end.
    QScrollBar* bar = pane.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    // A view scrolled up stays where it is.
    bar->setValue(0);
    pane.AppendLine("more");
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 0);

    // Text replaced from outside (the help text) replaces what was gathered
    // before it, as it would have had that gone in first.
    pane.AppendText("gathered\n");
    pane.setPlainText(QStringLiteral("help text"));
    QCoreApplication::processEvents();
    QCOMPARE(pane.Text(), QStringLiteral("help text"));
    // Reading the pane puts gathered text in at once.
    pane.AppendText("\nafter");
    QCOMPARE(pane.LineCount(), 2);
    QCOMPARE(pane.LineText(1), std::string("after"));
}

void ResultPaneTest::aLongFlushSettlesTheScrollBarBeforeTheBulk() {
    ResultPaneEdit pane;
    pane.resize(300, 120);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(!pane.verticalScrollBar()->isVisible());
    // Every change of the pane's width makes Qt lay out all its lines again;
    // the lines the pane held at each such change are recorded.
    struct WidthWatch : QObject {
        ResultPaneEdit* pane = nullptr;
        std::vector<int> linesAtWidthChange;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize) {
                const auto* resize = static_cast<QResizeEvent*>(event);
                if (resize->oldSize().width() != resize->size().width())
                    linesAtWidthChange.push_back(pane->document()->blockCount());
            }
            return false;
        }
    } watch;
    watch.pane = &pane;
    pane.viewport()->installEventFilter(&watch);

    // Several thousand lines in one flush, CR LF line ends among them (the
    // head ends after a LF, never between the CR and it).
    std::string text;
    QString expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string line = "line " + std::to_string(i);
        text += line + (i % 2 ? "\r\n" : "\n");
        expected += QString::fromStdString(line) + QLatin1Char('\n');
    }
    pane.AppendText(text);
    QTRY_VERIFY(pane.verticalScrollBar()->isVisible());
    QCOMPARE(pane.LineCount(), 3000);
    QCOMPARE(pane.LineText(1), std::string("line 1"));
    QCOMPARE(pane.LineText(2999), std::string("line 2999"));
    QCOMPARE(pane.toPlainText(), expected);
    // The width changed once, while only the head was in.
    QVERIFY(!watch.linesAtWidthChange.empty());
    for (int lines : watch.linesAtWidthChange)
        QVERIFY2(lines < 1000, qPrintable(QString::number(lines)));
}

QTEST_MAIN(ResultPaneTest)
#include "ResultPaneTest.moc"
