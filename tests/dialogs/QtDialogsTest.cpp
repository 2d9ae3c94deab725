// The real modal dialogs behind the chooser and message box interfaces,
// driven by interactions queued before each dialog opens.
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/Choosers.h"
#include "widgets/QtUserPort.h"
#include "widgets/WindowFonts.h"

using namespace kobaru;

namespace {

// Runs `step` on the modal dialog that is open once the caller's next call
// has shown it.
void WhenModal(const std::function<void(QWidget*)>& step) {
    // A modal dialog blocks its caller, so the step has to be queued before the call that opens
    // it. The timer of 0 ms fires once the dialog's own event loop runs. The step is copied into
    // the timer's function because WhenModal has returned by then; locals the step captures by
    // reference are still alive, as the test is waiting in the blocked call.
    QTimer::singleShot(0, qApp, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        step(modal);
    });
}

// Finds the button by its role and not by its text, which depends on the language. The dialog must
// contain a button box with that button.
void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Lists the scalable families that are fixed-pitch or proportional, as asked. Bitmap fonts are
// left out of both lists, since the font dialog under test offers only scalable ones.
QStringList FamiliesWhere(bool fixedPitch) {
    QStringList result;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) == fixedPitch &&
            QFontDatabase::isSmoothlyScalable(family))
            result << family;
    return result;
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void resultFontOffersFixedPitchScalableFontsAndAColour() {
        const QStringList fixed = FamiliesWhere(true);
        const QStringList proportional = FamiliesWhere(false);
        // Both kinds are needed: one to be offered and one to be missing from the list. A machine
        // without them skips the test instead of failing it.
        if (fixed.isEmpty() || proportional.isEmpty())
            QSKIP("needs fixed-pitch and proportional fonts");
        QWidget parent;
        QtFontColorChoosers choosers(&parent);
        QFont start(fixed.front(), 10);
        QStringList listed;
        WhenModal([&](QWidget* dialog) {
            // The font dialog is a child inside the modal dialog, which has a colour button and a
            // button box of its own.
            auto* fonts = dialog->findChild<QFontDialog*>();
            QVERIFY(fonts->testOption(QFontDialog::MonospacedFonts));
            QVERIFY(fonts->testOption(QFontDialog::ScalableFonts));
            QCOMPARE(fonts->currentFont().family(), start.family());
            auto* families = fonts->findChild<QListView*>();
            // The names are read from the list as displayed, so they show what a user could pick
            // and not just which options are set.
            for (int row = 0; row < families->model()->rowCount(); ++row)
                listed << families->model()->index(row, 0).data().toString();
            QFont chosen(fixed.back(), 14);
            chosen.setUnderline(true);
            fonts->setCurrentFont(chosen);
            // The colour dialog opens on top of this one, so its step is queued here, before the
            // button that opens it is clicked. It then runs in the inner dialog's event loop,
            // where the colour dialog is the active modal widget.
            WhenModal([](QWidget* colours) {
                static_cast<QColorDialog*>(colours)->setCurrentColor(QColor(255, 255, 0));
                static_cast<QColorDialog*>(colours)->accept();
            });
            // The click returns only after the colour dialog has closed; OK is pressed after that,
            // with the new colour already taken over.
            for (auto* button : dialog->findChildren<QPushButton*>())
                if (button->text().startsWith(QStringLiteral("色"))) button->click();
            Press(dialog, QDialogButtonBox::Ok);
        });
        const auto result = choosers.ChooseResultFont(TextFont{start, Qt::white});
        QVERIFY(result);
        QCOMPARE(result->font.family(), fixed.back());
        QCOMPARE(result->font.pointSize(), 14);
        QVERIFY(result->font.underline());
        QCOMPARE(result->color, QColor(255, 255, 0));
        // Checked out here, after the dialog has closed, so that a failure ends the test itself
        // and not just the queued step.
        QVERIFY(listed.contains(fixed.front()));
        QVERIFY(!listed.contains(proportional.front()));

        // Cancel gives an empty result, not the starting font and colour.
        WhenModal([](QWidget* dialog) { Press(dialog, QDialogButtonBox::Cancel); });
        QVERIFY(!choosers.ChooseResultFont(TextFont{start, Qt::white}));
    }

    // The stored family "ＭＳ ゴシック" is not in the font database; the dialog
    // shows its substitute, and OK without a change gives the stored font
    // back unchanged (no other family, no oblique face).
    void resultFontDialogShowsTheSubstituteAndOkChangesNothing() {
        // Has to come before the dialog is opened: the stored family is not installed, and the
        // substitution decides which face is shown for it.
        InstallFontSubstitutions();
        const QString stored = QStringLiteral("ＭＳ ゴシック");
        QWidget parent;
        QtFontColorChoosers choosers(&parent);
        QFont start(stored, 10);
        start.setFixedPitch(true);
        start.setStyleHint(QFont::TypeWriter);
        QFont shown;
        WhenModal([&](QWidget* dialog) {
            // What the dialog shows is noted before OK, because it differs from what comes back:
            // the substitute's family here, the stored family in the result.
            shown = dialog->findChild<QFontDialog*>()->currentFont();
            Press(dialog, QDialogButtonBox::Ok);
        });
        const auto result = choosers.ChooseResultFont(TextFont{start, Qt::white});
        QCOMPARE(shown.family(), kResultPaneFace);
        QVERIFY(!shown.italic());
        QCOMPARE(shown.pointSize(), 10);
        QVERIFY(result);
        QCOMPARE(result->font.family(), stored);
        QCOMPARE(result->font.pointSize(), 10);
        QVERIFY(!result->font.italic());
        QVERIFY(!result->font.bold());
        // Compares the complete font, so attributes not named above, such as the fixed pitch set
        // at the start, must have survived as well.
        QCOMPARE(result->font, start);
        QCOMPARE(result->color, QColor(Qt::white));
    }

    void listFontSizeAndColour() {
        QWidget parent;
        QtFontColorChoosers choosers(&parent);
        int startSize = 0;
        WhenModal([&](QWidget* dialog) {
            auto* size = dialog->findChild<QSpinBox*>();
            // The starting value is kept for a check after the call: it has to be the size of the
            // font passed in, 9 points.
            startSize = size->value();
            size->setValue(12);
            Press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(choosers.ChooseFontSize(QFont(QStringLiteral("Sans"), 9)), std::optional<int>(12));
        QCOMPARE(startSize, 9);
        // Cancel is told apart from accepting the old size: the result is empty, not 9.
        WhenModal([](QWidget* dialog) { Press(dialog, QDialogButtonBox::Cancel); });
        QCOMPARE(choosers.ChooseFontSize(QFont(QStringLiteral("Sans"), 9)), std::nullopt);

        QColor startColour;
        WhenModal([&](QWidget* dialog) {
            // Here the modal widget is itself the colour dialog, not a dialog with one inside it.
            // The cast gives null for another type, and the check then ends the step before the
            // pointer is used.
            auto* colours = qobject_cast<QColorDialog*>(dialog);
            QVERIFY(colours);
            startColour = colours->currentColor();
            colours->setCurrentColor(QColor(0, 0, 128));
            colours->accept();
        });
        QCOMPARE(choosers.ChooseColor(QColor(0, 64, 0)), std::optional<QColor>(QColor(0, 0, 128)));
        QCOMPARE(startColour, QColor(0, 64, 0));
        // Closes the dialog through reject, as no button box is looked up here.
        WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        QCOMPARE(choosers.ChooseColor(QColor(0, 64, 0)), std::nullopt);
    }

    // Icon and buttons are stored as int, so no Qt enum has to be registered for the table.
    void messageBoxesCarryTheirCaptionIconAndButtons_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("buttons");
        QTest::newRow("inform") << "inform" << int(QMessageBox::Information) << "/prj/gone.sub"
                                << int(QMessageBox::Ok);
        // The plain question has no icon, and the blank at the start of its caption is part of the
        // expected text.
        QTest::newRow("question") << "ask" << int(QMessageBox::NoIcon) << " 削除確認！"
                                  << int(QMessageBox::Yes | QMessageBox::No);
        QTest::newRow("error") << "error" << int(QMessageBox::Critical) << "Kobaru"
                               << int(QMessageBox::Ok);
    }
    void messageBoxesCarryTheirCaptionIconAndButtons() {
        QFETCH(QString, kind);
        QWidget parent;
        QtUserPort boxes;
        boxes.SetParentWidget(&parent);
        QMessageBox::Icon icon{};
        QString caption, text;
        int buttons = 0;
        bool yesIsDefault = false;
        // The box exists only while the call below is blocked, so its properties are copied out
        // here and compared afterwards.
        WhenModal([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            icon = box->icon();
            caption = box->windowTitle();
            text = box->text();
            buttons = int(box->standardButtons());
            yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
            // The question is answered with No, though Yes is its default. The false returned
            // below therefore comes from the click and not from the default button.
            box->button(kind == "ask" ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        // Just one of the three calls runs for a row; it opens the box that the queued step is
        // waiting for.
        if (kind == "inform") boxes.Inform("サブコマンドファイルが存在しません", "/prj/gone.sub");
        if (kind == "ask")
            QVERIFY(!boxes.AskYesNoPlain("リンカ・サブコマンドを削除しますか", " 削除確認！"));
        if (kind == "error") boxes.ShowError("/prj/x.sub を読み込めません");
        // QTEST compares the value with the named column of the current row.
        QTEST(int(icon), "icon");
        QTEST(caption, "caption");
        QTEST(buttons, "buttons");
        QVERIFY(!text.isEmpty());
        // Only the question has a Yes button, so its default is checked for that row alone.
        if (kind == "ask") QVERIFY(yesIsDefault);
    }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
