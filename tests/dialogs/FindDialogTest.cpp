// The find dialog on a real QPlainTextEdit: each press of its find-next
// button moves the pane's selection as the search rules say.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/FindDialog.h"
#include "support/gui/DialogTestHelpers.h"

using namespace kobaru;

namespace {

using kobaru::testing::Child;

// Packs the selection into a QPoint as (start, length), so one comparison covers both. The start
// is the lower end whichever way the selection was made; with nothing selected it is the caret
// position and the length is 0.
QPoint Selection(const QPlainTextEdit& pane) {
    const QTextCursor c = pane.textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// The anchor goes to the start and the caret to the end; a length of 0 just places the caret. The
// change shows only once the cursor is set back on the pane, as textCursor and setTextCursor work
// on copies.
void Select(QPlainTextEdit& pane, int start, int length) {
    QTextCursor c(pane.document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    pane.setTextCursor(c);
}

using Steps = QList<QPoint>;  // (start, length) after each press

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data only fills the table,
// and the slot of the same name then runs once for each row.
class FindDialogTest : public QObject {
    Q_OBJECT

private slots:
    void pressesMoveTheSelection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("selected");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<Steps>("steps");

        // The next search starts one character past the start of the selection, not past its end,
        // so the matches at 0, 1 and 2 overlap. Position 3 leaves room for one letter only, and
        // the last press changes nothing.
        QTest::newRow("down steps one past a selected match")
            << "aaaa" << QPoint(0, 0) << "aa" << false << false << false
            << Steps{{0, 2}, {1, 2}, {2, 2}, {2, 2}};
        // The search does not wrap round: the caret stays at 7 although "abc" occurs twice before
        // it.
        QTest::newRow("down from after the last occurrence")
            << "abc abc x" << QPoint(7, 0) << "abc" << false << false << false << Steps{{7, 0}};
        QTest::newRow("up from the very beginning")
            << "abc abc" << QPoint(0, 0) << "abc" << true << false << false << Steps{{0, 0}};
        QTest::newRow("up from a selected match")
            << "abc abc abc" << QPoint(8, 3) << "abc" << true << false << false
            << Steps{{4, 3}, {0, 3}, {0, 3}};
        // The match at 0 covers 0 to 2 and the selection starts at 1. Going up, a match has to end
        // at or before the selection start, so this one is passed over.
        QTest::newRow("up skips an occurrence overlapping the selection start")
            << "aaaa" << QPoint(1, 2) << "aa" << true << false << false << Steps{{1, 2}};
        // Here the match at 0 ends at 2, exactly where the selection starts, and is taken.
        QTest::newRow("up ending exactly at the selection start")
            << "aaaa" << QPoint(2, 2) << "aa" << true << false << false << Steps{{0, 2}, {0, 2}};
        // The first "err" is the head of "error", and the one at 11 is followed by an underscore,
        // which counts as part of a word. That leaves the matches at 7 and 17.
        QTest::newRow("whole word does not stop inside a word")
            << "error: err\nerr_x err" << QPoint(0, 0) << "err" << false << false << true
            << Steps{{7, 3}, {17, 3}, {17, 3}};
        QTest::newRow("case ignored finds Error") << "warning\nError 12" << QPoint(0, 0) << "error"
                                                  << false << false << false << Steps{{8, 5}};
        QTest::newRow("match case skips Error") << "Error error" << QPoint(0, 0) << "error" << false
                                                << true << false << Steps{{6, 5}, {6, 5}};
        QTest::newRow("full-width letters fold") << "ＥＲＲＯＲ" << QPoint(0, 0) << "ｅｒｒｏｒ"
                                                 << false << false << false << Steps{{0, 5}};
        // Positions count UTF-16 units: the emoji takes two, then come the blank, the kanji and
        // the line break, so "main" starts at 5. A kanji right after it does not make the word
        // longer, but the "do" in "domain" does, so the second press stays put.
        QTest::newRow("a word next to kanji, after a surrogate pair")
            << QString::fromUtf8("😀 行\nmain関数 domain") << QPoint(0, 0) << "main" << false
            << false << true << Steps{{5, 4}, {5, 4}};
    }
    void pressesMoveTheSelection() {
        QFETCH(QString, text);
        QFETCH(QPoint, selected);
        QFETCH(QString, what);
        QFETCH(bool, up);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(Steps, steps);

        QWidget mainWindow;
        QPlainTextEdit pane(&mainWindow);
        pane.setPlainText(text);
        // The selection is made before the dialog opens and is where the first press starts from.
        Select(pane, selected.x(), selected.y());
        FindDialog dialog(&pane, &mainWindow);
        dialog.Find1Click();
        Child<QLineEdit>(&dialog, "FindText")->setText(what);  // typed text beyond ASCII
        // The options are clicked only when the row asks for them. A click toggles a check box,
        // and a new dialog starts with Down chosen.
        if (up) Child<QRadioButton>(&dialog, "Up")->click();
        if (matchCase) Child<QCheckBox>(&dialog, "MatchCase")->click();
        if (wholeWord) Child<QCheckBox>(&dialog, "WholeWord")->click();

        auto* findNext = Child<QPushButton>(&dialog, "FindNext");
        for (int i = 0; i < steps.size(); ++i) {
            QTest::mouseClick(findNext, Qt::LeftButton);
            // Compared after each press, so a wrong step is reported where it happens and not only
            // at the end.
            QCOMPARE(Selection(pane), steps[i]);
        }
        const QPoint last = steps.back();
        // A length of 0 marks a row in which nothing was found, so there is no selected text to
        // measure.
        if (last.y() > 0) QCOMPARE(pane.textCursor().selectedText().size(), what.size());
    }

    void isModelessAndKeepsTheUsersChoices() {
        QWidget mainWindow;
        QPlainTextEdit pane(&mainWindow);
        pane.setPlainText("one two one");
        FindDialog dialog(&pane, &mainWindow);
        dialog.Find1Click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("検索"));
        QVERIFY(Child<QRadioButton>(&dialog, "Down")->isChecked());
        auto* text = Child<QLineEdit>(&dialog, "FindText");
        auto* findNext = Child<QPushButton>(&dialog, "FindNext");
        QCOMPARE(text->maxLength(), 255);
        QVERIFY(!findNext->isEnabled());  // nothing to search for yet
        QTest::keyClicks(text, "one");
        QVERIFY(findNext->isEnabled());
        // All three options are moved away from their starting state, so the checks after
        // reopening cannot pass on a dialog that was merely reset.
        Child<QRadioButton>(&dialog, "Up")->click();
        Child<QCheckBox>(&dialog, "MatchCase")->click();
        Child<QCheckBox>(&dialog, "WholeWord")->click();

        // Cancel hides the dialog without destroying it; the same object is shown again below with
        // its text and options.
        QTest::mouseClick(Child<QPushButton>(&dialog, "Cancel"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        dialog.Find1Click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(text->text(), QStringLiteral("one"));
        QVERIFY(Child<QRadioButton>(&dialog, "Up")->isChecked());
        QVERIFY(Child<QCheckBox>(&dialog, "MatchCase")->isChecked());
        QVERIFY(Child<QCheckBox>(&dialog, "WholeWord")->isChecked());

        // Return presses find-next, searching up from the caret at the end.
        pane.moveCursor(QTextCursor::End);
        QTest::keyClick(text, Qt::Key_Return);
        // The caret is at 11, the end of "one two one". The last "one" ends exactly there and
        // starts at 8, so it is the first match going up.
        QCOMPARE(Selection(pane), QPoint(8, 3));
        QVERIFY(dialog.isVisible());
    }
};

// Supplies main with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(FindDialogTest)
#include "FindDialogTest.moc"
