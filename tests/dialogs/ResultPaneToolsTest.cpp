// The result pane tools on a real QPlainTextEdit with scripted font, colour
// and size dialogs.
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "dialogs/ResultPaneTools.h"
#include "support/gui/ScriptedDialogs.h"

using namespace kobaru;
using kobaru::testing::ScriptedChoosers;

// Checks that the result pane tools change font, colours and selection on a live pane, with
// scripted choosers answering in place of the dialogs. A test queues an answer in
// ScriptedChoosers, calls a tool, then looks at two sides: the start value the chooser was given
// and what became of the pane. FillLikeAMake sets up coloured and underlined text, and Formats
// reads it back character by character. An answer has to be queued before the tool is called, and
// std::nullopt stands for a cancelled dialog.
Q_DECLARE_METATYPE(kobaru::TextFont)

namespace {

// The character format of every character of the pane, one per position.
QList<QTextCharFormat> Formats(const QPlainTextEdit& pane) {
    QList<QTextCharFormat> formats;
    // characterCount() includes the closing paragraph separator, which toPlainText() does not
    // show, hence the minus one.
    const int end = pane.document()->characterCount() - 1;
    for (int pos = 0; pos < end; ++pos) {
        QTextCursor c(pane.document());
        c.setPosition(pos);
        // charFormat() describes the character before the cursor position, so the cursor has to
        // end at pos + 1 to report the one at pos.
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        // Line ends are skipped, so an index into the result runs behind the document position by
        // one for each line end before it.
        if (c.selectedText() != QChar(QChar::ParagraphSeparator)) formats << c.charFormat();
    }
    return formats;
}

// A pane as a make leaves it: three lines, the middle one a diagnostic that
// is underlined, the caret on it.
void FillLikeAMake(QPlainTextEdit& pane) {
    QFont font(QStringLiteral("Monospace"), 10);
    pane.setFont(font);
    QPalette palette = pane.palette();
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Base, QColor(0, 64, 0));
    pane.setPalette(palette);
    pane.setPlainText("SHC start\nmain.c(12) : C2225 (E) Undeclared name \"x\"\nend");
    QTextCursor line(pane.document()->findBlockByNumber(1));
    line.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    // Merging adds the underline and leaves the other properties of the characters as they are.
    line.mergeCharFormat(underline);
    QTextCursor caret(pane.document());
    // "SHC start" and its line end take positions 0 to 9, so 20 lies in the second line, just
    // behind "main.c(12)". Being away from 0, it tells a caret that was moved from one left alone.
    caret.setPosition(20);
    pane.setTextCursor(caret);
}

}  // namespace

class ResultPaneToolsTest : public QObject {
    Q_OBJECT

private slots:
    void resultFontGoesToAllTextAndUnderlinesFollowTheStyle_data() {
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::newRow("plain style removes the diagnostic underline") << false << false;
        QTest::newRow("underlined style underlines everything") << true << false;
        QTest::newRow("strike-out") << false << true;
    }
    void resultFontGoesToAllTextAndUnderlinesFollowTheStyle() {
        QFETCH(bool, underline);
        QFETCH(bool, strikeOut);
        QPlainTextEdit pane;
        FillLikeAMake(pane);
        ScriptedChoosers choosers;
        QFont chosen(QStringLiteral("IPAGothic"), 14);
        chosen.setBold(true);
        chosen.setItalic(true);
        chosen.setUnderline(underline);
        chosen.setStrikeOut(strikeOut);
        choosers.fontAnswers.push_back(TextFont{chosen, QColor(255, 255, 0)});
        ResultPaneTools tools(&pane, choosers);

        QVERIFY(tools.N4Click());

        QCOMPARE(choosers.fontStarts.size(), std::size_t(1));
        QCOMPARE(choosers.fontStarts[0].font, QFont(QStringLiteral("Monospace"), 10));
        // White is set in the palette only, not in the characters, so the start colour has to be
        // taken from there.
        QCOMPARE(choosers.fontStarts[0].color, QColor(Qt::white));
        const auto formats = Formats(pane);
        // The text has 9 + 1 + 42 + 1 + 3 = 56 characters, which leaves 54 formats.
        QCOMPARE(formats.size(), pane.toPlainText().size() - 2);  // all but the two line ends
        for (const auto& f : formats) {
            QCOMPARE(f.font().family(), chosen.family());
            QCOMPARE(f.font().pointSize(), 14);
            QVERIFY(f.font().bold());
            QVERIFY(f.font().italic());
            // In the plain row this is false for the diagnostic's characters too, although they
            // were underlined before the call.
            QCOMPARE(f.fontUnderline(), underline);
            QCOMPARE(f.fontStrikeOut(), strikeOut);
            QCOMPARE(f.foreground().color(), QColor(255, 255, 0));
        }
        QCOMPARE(pane.textCursor().position(), 0);
        QVERIFY(!pane.textCursor().hasSelection());
        // The widget's own font and palette are separate from the character formats, so they are
        // checked apart from them.
        QCOMPARE(pane.font(), chosen);
        QCOMPARE(pane.palette().color(QPalette::Text), QColor(255, 255, 0));
        // A pane left with updates off would stop repainting.
        QVERIFY(pane.updatesEnabled());
        // Text added afterwards takes the new font as well.
        pane.appendPlainText("next make");
        QCOMPARE(Formats(pane).back().font().pointSize(), 14);
    }

    void cancelledDialogsChangeNothing() {
        QPlainTextEdit pane;
        FillLikeAMake(pane);
        const auto formatsBefore = Formats(pane);
        const QFont fontBefore = pane.font();
        const QPalette paletteBefore = pane.palette();
        ScriptedChoosers choosers;
        choosers.fontAnswers.push_back(std::nullopt);
        choosers.colorAnswers.push_back(std::nullopt);
        choosers.sizeAnswers.push_back(std::nullopt);
        ResultPaneTools tools(&pane, choosers);
        int applied = 0;

        QVERIFY(!tools.N4Click());
        tools.B1Click();
        // The callback only counts: a cancelled size dialog must not reach it at all.
        tools.N6Click(QFont(QStringLiteral("Sans"), 9), [&](int) { ++applied; });

        QCOMPARE(Formats(pane), formatsBefore);
        // The first line gives 9 formats, so index 15 is the seventh character of the diagnostic,
        // the "(" after "main.c".
        QVERIFY(Formats(pane)[15].fontUnderline());  // the diagnostic keeps its mark
        QCOMPARE(pane.font(), fontBefore);
        QCOMPARE(pane.palette(), paletteBefore);
        QCOMPARE(pane.textCursor().position(), 20);
        QCOMPARE(applied, 0);
    }

    void backgroundColourStartsFromThePanes() {
        QPlainTextEdit pane;
        FillLikeAMake(pane);
        ScriptedChoosers choosers;
        choosers.colorAnswers.push_back(QColor(0, 0, 128));
        ResultPaneTools tools(&pane, choosers);
        tools.B1Click();
        // The chooser has to start from Base, the dark green of the fill, and the answer has to go
        // to Base alone; the white text is compared to show that.
        QCOMPARE(choosers.colorStarts, (std::vector<QColor>{QColor(0, 64, 0)}));
        QCOMPARE(pane.palette().color(QPalette::Base), QColor(0, 0, 128));
        QCOMPARE(pane.palette().color(QPalette::Text), QColor(Qt::white));
    }

    void listFontSizeGoesToTheMainWindowsRule() {
        QPlainTextEdit pane;
        ScriptedChoosers choosers;
        choosers.sizeAnswers.push_back(12);
        ResultPaneTools tools(&pane, choosers);
        std::vector<int> applied;
        const QFont listFont(QStringLiteral("Sans"), 9);
        tools.N6Click(listFont, [&](int size) { applied.push_back(size); });
        QCOMPARE(choosers.sizeStarts.size(), std::size_t(1));
        QCOMPARE(choosers.sizeStarts[0].pointSize(), 9);
        // The size reaches the caller through the callback, once. The font passed in only gives
        // the dialog its start size, here 9.
        QCOMPARE(applied, std::vector<int>{12});
    }

    void copyAndSelectAll() {
        QPlainTextEdit pane;
        pane.setPlainText("line one\nline two");
        ScriptedChoosers choosers;
        ResultPaneTools tools(&pane, choosers);
        QClipboard* clipboard = QGuiApplication::clipboard();

        // A known text in the clipboard makes an unwanted copy of an empty selection visible.
        clipboard->setText("before");
        tools.CopyClick();  // nothing selected: the clipboard keeps its text
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        tools.SelectAllClick();
        QCOMPARE(pane.textCursor().selectionStart(), 0);
        // A line end counts as one position, so the selection ends at 8 + 1 + 8 = 17, the length
        // of the plain text.
        QCOMPARE(pane.textCursor().selectionEnd(), pane.toPlainText().size());
        tools.CopyClick();
        // Inside a document lines are parted by paragraph separators; the clipboard has to hold
        // ordinary line feeds.
        QCOMPARE(clipboard->text(), QStringLiteral("line one\nline two"));
    }
};

QTEST_MAIN(ResultPaneToolsTest)
#include "ResultPaneToolsTest.moc"
