// The make options dialog on real widgets with scripted file dialogs and
// message boxes: filling, storing at every close, what marks the project
// changed, the library list and the three subcommand files.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "dialogs/TForm3.h"
#include "support/TempDir.h"
#include "support/gui/DialogTestHelpers.h"
#include "support/gui/GuiScriptedPorts.h"
#include "support/gui/ScriptedDialogs.h"
#include "text/PreviewText.h"

using namespace kobaru;
using kobaru::testing::Child;
using kobaru::testing::GuiScriptedUserPort;
using kobaru::testing::QtScriptedFileDialogs;
using kobaru::testing::TempDir;
using kobaru::testing::UserEvent;

namespace {

// A project as the start-up restore leaves it: the first-start options.
TProjectData DefaultProject() {
    // Fields not set here keep their defaults. The tests count on Modified starting at 0 and on
    // empty library slots and subcommand paths.
    TProjectData project;
    project.Options.CpuType = "sh2";
    project.Options.ObjType = "asmcode";
    // The number is the row in the dialog's list: 0 shows as "しない", and 1 is the row below it.
    // AsmRel = 2 likewise shows as " -br_relative=16".
    project.Options.CmpOptim = 1;
    project.Options.AsmOptim = 1;
    project.Options.AsmRel = 2;
    return project;
}

// These builders give the exact records that port.events is compared with, so text, caption and
// order all have to match. In the reports of missing files the caption carries the path.
UserEvent Inform(const std::string& text, const std::string& caption) {
    return {UserEvent::Notice, text, caption};
}
UserEvent Error(const std::string& message) { return {UserEvent::Notice, message, "error"}; }
UserEvent Notice(const std::string& text) { return {UserEvent::Notice, text, {}}; }
UserEvent Question(const std::string& text, const std::string& caption) {
    return {UserEvent::Question, text, caption};
}
UserEvent Beep() { return {UserEvent::Beep, {}, {}}; }

}  // namespace

// Runs TForm3 against a project, a message port and file dialogs that belong to the fixture. The
// dialog works on these same objects, so a test reads the outcome from project.Options,
// project.Modified, port.events and files.requests. Answers have to be queued before the click
// that asks for them. Two ways of marking the project are told apart: option controls mark it when
// the dialog stores at its close, while the library list marks it at once.
class TForm3Test : public QObject {
    Q_OBJECT

    TProjectData project;
    // Hands out the queued answers to questions and records every notice, question and beep in
    // order.
    GuiScriptedUserPort port;
    // Hands out queued paths, with nullopt for a cancelled choice, and keeps the title, filter and
    // start folder of each request.
    QtScriptedFileDialogs files;
    // Parent of most dialogs here. The dialogs are locals of the tests, so they are destroyed
    // before this member and are not deleted a second time by their parent.
    QWidget mainWindow;

    // Runs `inside` while the dialog is open from the menu, then closes it.
    void WhileOpen(TForm3& dialog, const std::function<void()>& inside) {
        // The full qualification is needed: this member hides the helper of the same name, and an
        // unqualified call with three arguments would not compile.
        kobaru::testing::WhileOpen(
            dialog, [&] { dialog.OpenDialog(); }, inside);
    }
    QComboBox* Combo(TForm3& dialog, const char* name) { return Child<QComboBox>(&dialog, name); }

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the project, events or answers of the one before.
    void init() {
        project = DefaultProject();
        port = GuiScriptedUserPort{};
        files = QtScriptedFileDialogs{};
        // A fixed position makes the place where the dialog opens predictable;
        // fillsControlsAndKeepsTheHiddenOnes checks it.
        mainWindow.move(10, 20);
    }
    // Also runs after a test that failed. An answer left over means that a question or file dialog
    // the test expected did not come up.
    void cleanup() {
        QVERIFY(port.answers.empty());
        QVERIFY(port.unscripted.empty());
        QVERIFY(files.answers.empty());
    }

    // Three ways of closing times two project states give six rows. The strings in "how" select
    // the branch in the test, so both places have to change together.
    void openingAndClosingUntouchedNeverMarksTheProject_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("changedElsewhere");
        for (const char* how : {"OK", "Escape", "close"}) {
            QTest::newRow(QByteArray(how) + ", same project") << how << false;
            QTest::newRow(QByteArray(how) + ", project replaced since creation") << how << true;
        }
    }
    void openingAndClosingUntouchedNeverMarksTheProject() {
        QFETCH(QString, how);
        QFETCH(bool, changedElsewhere);
        TempDir dir;
        // Only the fourth slot is filled, so the check on LibFiles[0] shows that storing closes
        // the gaps without counting that as a change.
        project.Options.LibFiles[3] = "/shc/lib/shcpic.lib";
        // The file has to exist, because a missing one would be reported and port.events is
        // expected to stay empty.
        project.Options.LnkSubCmd = dir.write("link.sub", "-output=a.abs\n");
        // Created before the project is altered below, so the controls still hold the old values
        // and opening has to refill them. That refill fires the same widget signals as a user's
        // change, yet must not count as one.
        TForm3 dialog(project, port, files, &mainWindow);
        if (changedElsewhere) {
            // Another project opened: every control is refilled with values
            // that differ from what it showed.
            project.Options.CpuType = "sh7";  // typed once, not in the list
            project.Options.ObjType = "machinecode";
            project.Options.CmpOptim = 0;
            // -1 stands for a text that is not in the list: the field is shown empty and is read
            // back as -1.
            project.Options.AsmOptim = -1;
            project.Options.AsmRel = 0;
            project.Options.LnkMapOut = true;
            project.Options.LibFiles = {};
            project.Options.LibFiles[0] = "/other/a.lib";
            project.Options.LnkSubCmd = "";
        }
        // A copy, taken after the replacement and before the session, because closing writes into
        // project.Options.
        const TMakeOptions before = project.Options;
        // Each branch closes the dialog itself, so the helper finds it already closed when the
        // lambda returns.
        WhileOpen(dialog, [&] {
            if (how == "OK")
                Child<QPushButton>(&dialog, "PB_OK")->click();
            else if (how == "Escape")
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        QVERIFY(!dialog.isVisible());
        QCOMPARE(project.Modified, 0);
        QVERIFY(!dialog.OptChanged());
        // Everything came back as it was, slot 4 closed up to slot 1.
        QCOMPARE(project.Options.CpuType, before.CpuType);
        QCOMPARE(project.Options.ObjType, before.ObjType);
        QCOMPARE(project.Options.CmpOptim, before.CmpOptim);
        QCOMPARE(project.Options.AsmOptim, before.AsmOptim);
        QCOMPARE(project.Options.AsmRel, before.AsmRel);
        QCOMPARE(project.Options.LnkMapOut, before.LnkMapOut);
        QCOMPARE(project.Options.LibFiles[0], changedElsewhere
                                                  ? std::string("/other/a.lib")
                                                  : std::string("/shc/lib/shcpic.lib"));
        QCOMPARE(project.Options.LnkSubCmd, before.LnkSubCmd);
        QVERIFY(port.events.empty());
    }

    // At its own size, in the window font it draws with whatever other fonts
    // are installed: every tab caption shows in full (no scroll arrows), and
    // the dialog fits a 1024 x 768 screen without being taller than the main
    // window's default 380 pixels.
    void atItsOwnSizeAllCaptionsShowAndItFits() {
        QWidget parent;
        // Needs no project content of its own; it is shown directly and not through OpenDialog, as
        // only its size matters here.
        TForm3 dialog(project, port, files, &parent);
        dialog.show();
        // Tab rectangles and the window frame are reliable only once the window is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QTabBar* bar = Child<QTabWidget>(&dialog, "PageControl1")->tabBar();
        QCOMPARE(bar->count(), 3);
        for (int i = 0; i < bar->count(); ++i) {
            // A caption that did not fit would have its rectangle reach beyond the bar.
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
        }
        // QTabBar keeps its scroll arrows as QToolButton children and shows them only when the
        // tabs overflow.
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
            QVERIFY(!arrow->isVisible());
        // The screen limit is checked with the window frame included, while the 380 pixels below
        // are compared with the height without the frame.
        const QRect frame = dialog.frameGeometry();
        QVERIFY2(frame.width() <= 1024 && frame.height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(frame.width()).arg(frame.height())));
        QVERIFY2(dialog.height() <= 380, qPrintable(QString::number(dialog.height())));
        dialog.close();
    }

    void fillsControlsAndKeepsTheHiddenOnes() {
        project.Options.CpuType = "sh3e";
        project.Options.ObjType = "machinecode";
        project.Options.CmpOptim = 0;
        project.Options.AsmOptim = 5;  // outside the list: field left empty
        project.Options.LnkMapOut = true;
        // Slots 1 and 4 with gaps around them: the list must show two rows, not five with blanks.
        project.Options.LibFiles[1] = "b.lib";
        project.Options.LibFiles[4] = "e.lib";
        TForm3 dialog(project, port, files, &mainWindow);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("　コンパイル／リンクオプションの設定"));
        QCOMPARE(Combo(dialog, "CB_CPU_TYPE")->currentText(), QStringLiteral("sh3e"));
        QCOMPARE(Combo(dialog, "CB_OBJ_TYPE")->currentText(), QStringLiteral("machinecode"));
        QCOMPARE(Combo(dialog, "CB_CMP_OPTIM")->currentText(), QStringLiteral("しない"));
        QCOMPARE(Combo(dialog, "CB_ASM_OPTIM")->currentText(), QString());
        QCOMPARE(Combo(dialog, "CB_ASM_REL")->currentText(), QStringLiteral(" -br_relative=16"));
        QVERIFY(Child<QCheckBox>(&dialog, "CB_MAP")->isChecked());
        auto* libs = Child<QListWidget>(&dialog, "LB_LIB_OBJ");
        QCOMPARE(libs->count(), 2);
        QCOMPARE(libs->item(0)->text(), QStringLiteral("b.lib"));
        QCOMPARE(libs->item(1)->text(), QStringLiteral("e.lib"));

        QPoint shownAt;
        bool hiddenWhileOpen = false;
        int pageShown = -1;
        auto* pages = Child<QTabWidget>(&dialog, "PageControl1");
        QCOMPARE(pages->currentIndex(), 0);
        WhileOpen(dialog, [&] {
            shownAt = dialog.pos();
            // isHidden() is true only for a widget hidden on its own account. isVisible() would
            // not do, since it is also false for a control that merely lies on a tab page not in
            // front.
            hiddenWhileOpen = Child<QGroupBox>(&dialog, "GB_AOPT")->isHidden() &&
                              Child<QLabel>(&dialog, "ST_ASM_REL")->isHidden() &&
                              Combo(dialog, "CB_ASM_REL")->isHidden();
            // Leaves another page in front at the close, for the second session to find.
            pages->setCurrentIndex(2);
        });
        WhileOpen(dialog, [&] { pageShown = pages->currentIndex(); });
        // The main window's (10, 20) plus an offset of (140, 48).
        QCOMPARE(shownAt, QPoint(150, 68));
        QVERIFY(hiddenWhileOpen);
        QCOMPARE(pageShown, 2);  // the page active at the last close
        // The hidden AsmRel passes through; the unlisted AsmOptim comes back -1.
        QCOMPARE(project.Options.AsmRel, 2);
        // 5 matched no row, so the field was empty, and an empty field is stored as -1.
        QCOMPARE(project.Options.AsmOptim, -1);
        QCOMPARE(project.Options.LibFiles[0], std::string("b.lib"));
        QCOMPARE(project.Options.LibFiles[1], std::string("e.lib"));
        // "e.lib" moved from slot 4 to slot 1, so its old slot has to be cleared or the library
        // would be listed twice.
        QCOMPARE(project.Options.LibFiles[4], std::string());
    }

    // The second string of each row selects a branch in the test and the check on the stored
    // value; a change to one has to be repeated there.
    void userChangesMarkTheProjectAtTheClose_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("optimise off and on again") << "optim there and back";
        QTest::newRow("typed CPU type") << "type cpu";
        QTest::newRow("typed optimisation") << "type optim";
        QTest::newRow("typed object form in capitals, Return") << "type objtype";
        QTest::newRow("map box") << "map";
        QTest::newRow("object form from the list") << "objtype";
    }
    void userChangesMarkTheProjectAtTheClose() {
        QFETCH(QString, change);
        TForm3 dialog(project, port, files, &mainWindow);
        // Starts as true so that a session that ends early, for instance at a failed check inside
        // the lambda, makes the test fail.
        bool markedWhileOpen = true;
        WhileOpen(dialog, [&] {
            if (change == "optim there and back") {
                // Up moves from row 1 to row 0 and Down goes back. The final value equals the
                // first one, yet the session must count as a change.
                QTest::keyClick(Combo(dialog, "CB_CMP_OPTIM"), Qt::Key_Up);
                QCOMPARE(Combo(dialog, "CB_CMP_OPTIM")->currentText(), QStringLiteral("しない"));
                QTest::keyClick(Combo(dialog, "CB_CMP_OPTIM"), Qt::Key_Down);
            } else if (change == "type cpu") {
                auto* edit = Combo(dialog, "CB_CPU_TYPE")->lineEdit();
                // Selecting the old text first makes the typed characters replace it instead of
                // being added to it.
                edit->selectAll();
                QTest::keyClicks(edit, "sh7");
            } else if (change == "type optim") {
                auto* edit = Combo(dialog, "CB_CMP_OPTIM")->lineEdit();
                edit->selectAll();
                // "fast" is not in the list, so -1 is stored.
                QTest::keyClicks(edit, "fast");
            } else if (change == "type objtype") {
                auto* edit = Combo(dialog, "CB_OBJ_TYPE")->lineEdit();
                edit->selectAll();
                // Differs from the list entry "asmcode" only in case. The typed spelling has to be
                // stored, not the list's.
                QTest::keyClicks(edit, "ASMCODE");
                // Read before Return, because Return stores the options and marks the project. The
                // branch then leaves the lambda early, as there is no open dialog left for the OK
                // click below.
                markedWhileOpen = project.Modified != 0;
                QTest::keyClick(edit, Qt::Key_Return);  // Return is OK: closes and stores
                QVERIFY(!dialog.isVisible());
                return;
            } else if (change == "map") {
                // The map box lies on the third page, which has to be in front before the box can
                // take a mouse click.
                Child<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(2);
                QTest::mouseClick(Child<QCheckBox>(&dialog, "CB_MAP"), Qt::LeftButton);
            } else {
                QTest::keyClick(Combo(dialog, "CB_OBJ_TYPE"), Qt::Key_Up);
            }
            markedWhileOpen = project.Modified != 0;
            Child<QPushButton>(&dialog, "PB_OK")->click();
        });
        QVERIFY(!markedWhileOpen);  // option changes count only when stored
        QCOMPARE(project.Modified, 1);
        QVERIFY(!dialog.OptChanged());
        const auto& o = project.Options;
        if (change == "optim there and back") QCOMPARE(o.CmpOptim, 1);
        if (change == "type cpu") QCOMPARE(o.CpuType, std::string("sh7"));
        if (change == "type optim") QCOMPARE(o.CmpOptim, -1);
        if (change == "type objtype") QCOMPARE(o.ObjType, std::string("ASMCODE"));
        if (change == "map") QVERIFY(o.LnkMapOut);
        if (change == "objtype") QCOMPARE(o.ObjType, std::string("machinecode"));

        // The flag was passed on: a second untouched session adds nothing.
        project.Modified = 0;
        // If OptChanged were still set from the first session, this close would mark the project
        // again.
        WhileOpen(dialog, [] {});
        QCOMPARE(project.Modified, 0);
    }

    void libraryListMarksAtOnceAndStoresTheFirstTen() {
        project.Options.LibFiles[1] = "/shc/lib/SHCPIC.LIB";
        TForm3 dialog(project, port, files, &mainWindow);
        auto* libs = Child<QListWidget>(&dialog, "LB_LIB_OBJ");
        std::vector<int> modifiedAfterEachAdd;
        WhileOpen(dialog, [&] {
            // Eleven additions to the one library already present give twelve rows, two more than
            // are stored.
            for (int i = 1; i <= 11; ++i) {
                files.Answer("/libs/user" + std::to_string(i) + ".lib");
                Child<QPushButton>(&dialog, "PB_LIB_ENT")->click();
                modifiedAfterEachAdd.push_back(project.Modified);
                // Cleared after each addition so that every entry of the vector shows that
                // addition's own mark, and so that the later checks start from 0.
                project.Modified = 0;
            }
            files.Answer("/shc/lib/shcpic.lib");  // already listed, other case
            Child<QPushButton>(&dialog, "PB_LIB_ENT")->click();
            files.Answer(std::nullopt);
            Child<QPushButton>(&dialog, "PB_LIB_ENT")->click();
            // Neither the duplicate nor the cancelled choice added a row.
            QCOMPARE(libs->count(), 12);
            QCOMPARE(project.Modified, 0);
            Child<QPushButton>(&dialog, "PB_OK")->click();
        });
        QCOMPARE(modifiedAfterEachAdd, std::vector<int>(11, 1));
        // Eleven additions, one duplicate and one cancelled choice: the duplicate is noticed only
        // after the file dialog has returned.
        QCOMPARE(files.requests.size(), std::size_t(13));
        QCOMPARE(files.requests[0].title, std::string("ライブラリの登録"));
        QCOMPARE(files.requests[0].filter, std::string("Library files (*.lib)|*.lib"));
        QCOMPARE(files.requests[0].initialDir, std::string());
        QCOMPARE(port.events,
                 (std::vector<UserEvent>{Beep(), Notice("/shc/lib/shcpic.lib は登録済です")}));
        // The refused duplicate did not replace the spelling that was listed first.
        QCOMPARE(project.Options.LibFiles[0], std::string("/shc/lib/SHCPIC.LIB"));
        // The old library takes slot 0, so user1 to user9 fill slots 1 to 9, and user10 and user11
        // are dropped at the close.
        QCOMPARE(project.Options.LibFiles[9], std::string("/libs/user9.lib"));
        QCOMPARE(project.Modified, 0);  // no option changed: OptChanged stayed clear

        WhileOpen(dialog, [] {});
        QCOMPARE(libs->count(), 10);  // reopened: the surplus is gone
    }

    void libraryRemovalAsksAndMarksAtOnce() {
        project.Options.LibFiles[0] = "a.lib";
        project.Options.LibFiles[1] = "b.lib";
        TForm3 dialog(project, port, files, &mainWindow);
        auto* libs = Child<QListWidget>(&dialog, "LB_LIB_OBJ");
        auto* remove = Child<QPushButton>(&dialog, "PB_LIB_DEL");
        // -1 is a value Modified does not take here, so a step that was not reached shows up in
        // the checks below.
        int modifiedAfterNo = -1, modifiedAfterYes = -1;
        WhileOpen(dialog, [&] {
            // No answer is queued for this click: without a selection there is only a beep and a
            // notice, no question.
            remove->click();  // nothing selected
            libs->setCurrentRow(1);
            port.Answer(false);
            remove->click();
            // Read inside the session to show that the mark comes with the removal and does not
            // wait for the close.
            modifiedAfterNo = project.Modified;
            port.Answer(true);
            remove->click();
            modifiedAfterYes = project.Modified;
        });
        const std::string question = "[ b.lib ] をリストから削除しますか";
        QCOMPARE(port.events,
                 (std::vector<UserEvent>{Beep(), Notice(" 削除するファイルを選択してください"),
                                         Question(question, " 削除確認！"),
                                         Question(question, " 削除確認！")}));
        QCOMPARE(modifiedAfterNo, 0);
        QCOMPARE(modifiedAfterYes, 1);
        QCOMPARE(libs->count(), 1);
        QCOMPARE(project.Options.LibFiles[0], std::string("a.lib"));
        QCOMPARE(project.Options.LibFiles[1], std::string());
    }

    void registeringALibraryKeepsTheSelection_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("count");
        QTest::newRow("new library appended") << "/libs/c.lib" << 3;
        // Differs from the first library only in case, so it counts as a duplicate and the list
        // stays at two.
        QTest::newRow("duplicate refused") << "/LIBS/A.LIB" << 2;
    }
    void registeringALibraryKeepsTheSelection() {
        QFETCH(QString, chosen);
        QFETCH(int, count);
        project.Options.LibFiles[0] = "/libs/a.lib";
        project.Options.LibFiles[1] = "/libs/b.lib";
        TForm3 dialog(project, port, files, &mainWindow);
        auto* libs = Child<QListWidget>(&dialog, "LB_LIB_OBJ");
        int countAfter = -1;
        WhileOpen(dialog, [&] {
            // The first row is selected, while a new library is appended at the end. If the
            // addition moved the selection, the removal below would ask about another file.
            libs->setCurrentRow(0);
            files.Answer(chosen.toStdString());
            Child<QPushButton>(&dialog, "PB_LIB_ENT")->click();
            countAfter = libs->count();
            // The entry selected before is still the one "削除" acts on.
            port.Answer(true);
            Child<QPushButton>(&dialog, "PB_LIB_DEL")->click();
        });
        QCOMPARE(countAfter, count);
        QVERIFY(!port.events.empty());
        // Only the last event is compared, since the duplicate row has its refusal recorded before
        // the question.
        QCOMPARE(port.events.back(),
                 Question("[ /libs/a.lib ] をリストから削除しますか", " 削除確認！"));
        QCOMPARE(project.Options.LibFiles[0], std::string("/libs/b.lib"));
    }

    void missingSubcommandFilesAreReportedAtCreationAndEveryOpening() {
        TempDir dir;
        // file() only forms the path; nothing is written there.
        project.Options.CmpSubCmd = dir.file("gone.sub");
        // Written with CR LF line ends, which the preview has to show as plain line breaks.
        project.Options.AsmSubCmd = dir.write("asm.sub", "-cpu=sh2\r\n-debug\r\n");
        project.Options.LnkSubCmd = dir.str();  // a folder is no file
        TForm3 dialog(project, port, files, &mainWindow);
        // The compiler's file is reported before the linker's, and the assembler's existing file
        // causes no report between them.
        const std::vector<UserEvent> reports{
            Inform("サブコマンドファイルが存在しません", dir.file("gone.sub")),
            Inform("サブコマンドファイルが存在しません", dir.str())};
        QCOMPARE(port.events, reports);
        QCOMPARE(Child<QLineEdit>(&dialog, "ED_CSUB_NAM")->text().toStdString(),
                 dir.file("gone.sub"));
        QCOMPARE(Child<QPlainTextEdit>(&dialog, "RE_CSUB_OBJ")->toPlainText(), QString());
        QCOMPARE(Child<QPlainTextEdit>(&dialog, "RE_ASUB_OBJ")->toPlainText(),
                 QStringLiteral("-cpu=sh2\n-debug\n"));

        // Drops the reports made at creation, so the next comparison covers the opening alone and
        // would also catch a report made twice.
        port.events.clear();
        WhileOpen(dialog, [] {});
        QCOMPARE(port.events, reports);
        QCOMPARE(project.Options.CmpSubCmd, dir.file("gone.sub"));  // the path stays
        QCOMPARE(project.Modified, 0);
    }

    void subcommandRegistrationAndDeletion_data() {
        QTest::addColumn<QString>("group");  // C, A or L
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::newRow("compiler") << "C"
                                  << "コンパイラ・サブコマンドの登録"
                                  << "コンパイラ・サブコマンドを削除しますか";
        QTest::newRow("assembler") << "A"
                                   << "アセンブラ・サブコマンドの登録"
                                   << "アセンブラ・サブコマンドを削除しますか";
        QTest::newRow("linker") << "L"
                                << "リンカ・サブコマンドの登録"
                                << "リンカ・サブコマンドを削除しますか";
    }
    void subcommandRegistrationAndDeletion() {
        QFETCH(QString, group);
        QFETCH(QString, title);
        QFETCH(QString, question);
        // This letter completes the widget names, such as "ED_CSUB_NAM" for the compiler, so one
        // test body covers the three groups.
        const QByteArray g = group.toLatin1();
        TempDir dir;
        const std::string sub = dir.write("opt.sub", "-optimize=1\n");
        TForm3 dialog(project, port, files, &mainWindow);
        auto* name = Child<QLineEdit>(&dialog, "ED_" + g + "SUB_NAM");
        auto* preview = Child<QPlainTextEdit>(&dialog, "RE_" + g + "SUB_OBJ");
        auto* enter = Child<QPushButton>(&dialog, "PB_" + g + "SUB_ENT");
        auto* remove = Child<QPushButton>(&dialog, "PB_" + g + "SUB_DEL");
        // Reads the project afresh at every call, because the path gets there only when the dialog
        // closes.
        const auto stored = [&] {
            return group == "C"   ? project.Options.CmpSubCmd
                   : group == "A" ? project.Options.AsmSubCmd
                                  : project.Options.LnkSubCmd;
        };

        // Deleting an empty field asks nothing; a cancelled choice changes nothing.
        WhileOpen(dialog, [&] {
            remove->click();
            files.Answer(std::nullopt);
            enter->click();
        });
        QVERIFY(port.events.empty());
        QCOMPARE(project.Modified, 0);

        // A chosen file shows in the field and the preview and marks the project.
        WhileOpen(dialog, [&] {
            files.Answer(sub);
            enter->click();
            // A check that fails in here leaves only the lambda; the dialog is still closed and
            // the checks after the session run as well.
            QCOMPARE(name->text().toStdString(), sub);
            QCOMPARE(preview->toPlainText(), QStringLiteral("-optimize=1\n"));
        });
        QCOMPARE(files.requests.back().title, title.toStdString());
        QCOMPARE(files.requests.back().filter, std::string("Sub files (*.sub)|*.sub"));
        QCOMPARE(stored(), sub);
        QCOMPARE(project.Modified, 1);

        // Answering No keeps it; Yes empties field and preview, the file stays.
        project.Modified = 0;
        // The dialog is reopened with the path stored by the session before, so there is something
        // to delete.
        WhileOpen(dialog, [&] {
            port.Answer(false);
            remove->click();
            QCOMPARE(name->text().toStdString(), sub);
            port.Answer(true);
            remove->click();
            QCOMPARE(name->text(), QString());
            QCOMPARE(preview->toPlainText(), QString());
        });
        const UserEvent asked = Question(question.toStdString(), " 削除確認！");
        // The events were not cleared since the start, so this also shows that choosing a file
        // raised no message.
        QCOMPARE(port.events, (std::vector<UserEvent>{asked, asked}));
        QCOMPARE(stored(), std::string());
        QCOMPARE(project.Modified, 1);
        QVERIFY(std::filesystem::exists(sub));
    }

    void unreadableChoiceIsReportedAndKeptWithoutMarking() {
        TempDir dir;
        // A path without a file behind it, as a name typed into the file dialog can be.
        const std::string typed = dir.file("typo.sub");
        TForm3 dialog(project, port, files, &mainWindow);
        WhileOpen(dialog, [&] {
            files.Answer(typed);
            Child<QPushButton>(&dialog, "PB_LSUB_ENT")->click();
            QVERIFY(dialog.isVisible());  // the dialog goes on after the report
        });
        // A choice that cannot be read gets this error, not the notice about a missing file that
        // creation and opening give.
        QCOMPARE(port.events, std::vector<UserEvent>{Error(typed + " を読み込めません")});
        QCOMPARE(Child<QPlainTextEdit>(&dialog, "RE_LSUB_OBJ")->toPlainText(), QString());
        QCOMPARE(project.Options.LnkSubCmd, typed);  // stored all the same
        QCOMPARE(project.Modified, 0);
    }

    void binaryAndHugeSubcommandFilesPreviewOnlyTheirStart() {
        TempDir dir;
        std::string bytes;
        // Eight MiB of the byte values 0 to 250 in turn: zero bytes, control characters and high
        // bytes that do not form valid text.
        for (int i = 0; i < 8 * 1024 * 1024; ++i) bytes += static_cast<char>(i % 251);
        project.Options.CmpSubCmd = dir.write("huge.bin", bytes);
        TForm3 dialog(project, port, files, &mainWindow);
        const QString shown = Child<QPlainTextEdit>(&dialog, "RE_CSUB_OBJ")->toPlainText();
        QVERIFY(!shown.isEmpty());
        // The limit counts bytes and size() counts characters, so the preview may be shorter than
        // the limit but not longer.
        QVERIFY(shown.size() <= int(kPreviewByteLimit));
        // Zero bytes must not reach the widget, and bytes that cannot be decoded have to appear as
        // the replacement character U+FFFD.
        QVERIFY(!shown.contains(QChar(0)));
        QVERIFY(shown.contains(QChar(0xFFFD)));
        QVERIFY(port.events.empty());
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(TForm3Test)
#include "TForm3Test.moc"
