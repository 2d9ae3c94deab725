// The common settings dialog on real widgets: filling, the pages it opens on,
// storing at every close, the two choosers and the display-name-only switch.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "dialogs/TForm2.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "support/gui/DialogTestHelpers.h"
#include "support/gui/ScriptedDialogs.h"

using namespace kobaru;
using kobaru::testing::QtScriptedFileDialogs;
using kobaru::testing::TempDir;

namespace {

using kobaru::testing::Child;

// Drives the common settings dialog through its widgets and checks what it shows, which page and
// place it opens at, and what it leaves in the settings. Tests share one settings object, project,
// chooser script and main window, which init() resets before each run. A dialog is built after the
// settings are prepared, because it is filled at construction; the body given to WhileOpen then
// acts as the user, and the settings are compared once it has closed. Widgets are found by object
// name, so renaming a control breaks these tests.
void WhileOpen(TForm2& dialog, int page, const std::function<void()>& inside) {
    kobaru::testing::WhileOpen(
        dialog, [&] { dialog.OpenOnPage(page); }, inside);
}

}  // namespace

// Qt Test uses one object of this class for the whole run, so whatever a test leaves in the
// members would reach the next one without init().
class TForm2Test : public QObject {
    Q_OBJECT

private slots:
    // Called before every test function and, for those with data, before every row. The settings
    // and the project go back to their defaults, so the clicks in the tests can count on a known
    // start state.
    void init() {
        settings = TAppSettings{};
        project = TProjectData{};
        files = QtScriptedFileDialogs{};
        mainWindow.move(200, 100);
        // The choosers change the working directory, which belongs to the whole process, so it is
        // noted here and put back in cleanup().
        startDir = std::filesystem::current_path();
    }
    void cleanup() {
        std::filesystem::current_path(startDir);
        // An answer left over means that a chooser the test expected was never opened.
        QVERIFY(files.answers.empty());
    }

    void launchModeFromTheTwoFlags_data() {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("mifes");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("storedHide");
        QTest::addColumn<bool>("storedMifes");
        QTest::newRow("neither") << false << false << "RB_STD" << false << false;
        QTest::newRow("hidemaru") << true << false << "RB_HIDE" << true << false;
        QTest::newRow("mifes") << false << true << "RB_MIFES" << false << true;
        // The only row whose stored flags differ from the ones it starts with: true and true
        // become false and true.
        QTest::newRow("both: mifes wins") << true << true << "RB_MIFES" << false << true;
    }
    void launchModeFromTheTwoFlags() {
        QFETCH(bool, hide);
        QFETCH(bool, mifes);
        QFETCH(QString, selected);
        settings.HideFlag = hide;
        settings.MifesFlag = mifes;
        TForm2 dialog(settings, project, files, &mainWindow);
        // All three buttons are compared, not just the selected one, so a second checked button
        // would show.
        for (const char* name : {"RB_STD", "RB_HIDE", "RB_MIFES"})
            QCOMPARE(Child<QRadioButton>(&dialog, name)->isChecked(),
                     selected == QLatin1String(name));

        // Nothing is clicked. Opening and closing alone has to write the flags back, which is how
        // the double setting gets resolved.
        WhileOpen(dialog, TForm2::OtherPage, [] {});
        // QTEST compares with the column of that name in the current data row.
        QTEST(settings.HideFlag, "storedHide");
        QTEST(settings.MifesFlag, "storedMifes");
    }

    void fillsEveryControlAndShowsTheHints() {
        settings.EditorPath = "/usr/bin/mousepad";
        settings.CompilerPath = "/opt/shc/SHC.exe";
        settings.EditorArg = "+%L %F";
        // The three switches are set against their defaults, which are on, off and off, so a
        // control that was never filled would be noticed.
        settings.ObjConv = false;
        settings.DspCmdLine = true;
        settings.DspFnamOnly = true;
        TForm2 dialog(settings, project, files, &mainWindow);
        // The title begins with an ideographic space, which is part of the expected text.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("　共通設定"));
        QCOMPARE(Child<QLineEdit>(&dialog, "Edit3")->text(), QStringLiteral("/usr/bin/mousepad"));
        QCOMPARE(Child<QLineEdit>(&dialog, "Edit4")->text(), QStringLiteral("/opt/shc/SHC.exe"));
        QCOMPARE(Child<QLineEdit>(&dialog, "EdEdPrm")->text(), QStringLiteral("+%L %F"));
        QCOMPARE(Child<QCheckBox>(&dialog, "CB_OBJCONV")->isChecked(), false);
        QCOMPARE(Child<QCheckBox>(&dialog, "CB_DSP_CMD")->isChecked(), true);
        QCOMPARE(Child<QCheckBox>(&dialog, "CB_DSP_FNAM_ONLY")->isChecked(), true);

        // Ideographic spaces (U+3000) in lines 2 and 3, ordinary blanks elsewhere.
        const QStringList hints =
            Child<QPlainTextEdit>(&dialog, "Memo1")->toPlainText().split('\n');
        QCOMPARE(hints.size(), 6);
        QCOMPARE(hints[0], QString::fromUtf8("エディタの起動オプション"));
        QCOMPARE(hints[1], QString::fromUtf8("\u3000\u3000%F\u3000：置き換えるファイル名"));
        QCOMPARE(hints[2], QString::fromUtf8("\u3000\u3000%L\u3000：初期移動する行番号"));
        QCOMPARE(hints[3], QString::fromUtf8(
                               "・Terapad ： [/jl=%L %F]    ・Mifes   ： [%F+%L] または [%F(%L)]"));
        QCOMPARE(hints[4],
                 QString::fromUtf8("・K2Editor： [%F /j%L]      ・EmEditor： [/l %L %F]"));
        QCOMPARE(hints[5], QString::fromUtf8("・MKEditor： [/JL %L %F]    ・秀丸    ： [/k%L %F]"));
    }

    void opensOnTheCommandsPageBesideTheMainWindow_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("tab");
        QTest::newRow("E1Click") << int(TForm2::EditorPage) << "TabSheet1"
                                 << "使用するエディタの設定";
        QTest::newRow("C1Click") << int(TForm2::CompilerPage) << "TabSheet2"
                                 << "コンパイラ・パスの設定";
        QTest::newRow("N5Click") << int(TForm2::OtherPage) << "TabSheet3"
                                 << "その他の設定";
    }
    void opensOnTheCommandsPageBesideTheMainWindow() {
        QFETCH(int, page);
        QFETCH(QString, sheet);
        QFETCH(QString, tab);
        TForm2 dialog(settings, project, files, &mainWindow);
        // The place must be worked out at opening. A dialog placed at construction would still go
        // by the 200, 100 of init().
        mainWindow.move(300, 250);  // moved since the dialog was created
        auto* pages = Child<QTabWidget>(&dialog, "PageControl1");
        // Turns to a different page first, so that the right one cannot simply be left over from
        // before; a page value of 2 wraps round to 0.
        pages->setCurrentIndex((page + 1) % 3);
        // Values are collected while the dialog is open and compared afterwards, because a failing
        // QCOMPARE inside the lambda would return from the lambda only and the test would run on.
        QString shownSheet, shownTab;
        QPoint shownAt;
        bool modal = false;
        WhileOpen(dialog, page, [&] {
            shownSheet = pages->currentWidget()->objectName();
            shownTab = pages->tabText(pages->currentIndex());
            shownAt = dialog.pos();
            modal = dialog.isModal();
        });
        QCOMPARE(shownSheet, sheet);
        QCOMPARE(shownTab, tab);
        // The offset from the main window is 140 to the right and 48 down: 300 + 140 and 250 + 48.
        QCOMPARE(shownAt, QPoint(440, 298));
        QVERIFY(modal);
    }

    // The three rows must end alike: Escape and the window's close button store the controls just
    // as OK does, so there is no way to discard an edit.
    void everyWayOfClosingStoresTheControlsAsTyped_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window close") << "close";
    }
    void everyWayOfClosingStoresTheControlsAsTyped() {
        QFETCH(QString, how);
        TForm2 dialog(settings, project, files, &mainWindow);
        // The spy records every settingsStored signal from here on.
        QSignalSpy stored(&dialog, &TForm2::settingsStored);
        WhileOpen(dialog, TForm2::EditorPage, [&] {
            // The blanks at both ends and the missing file are intended: the path has to be stored
            // as typed, neither trimmed nor looked up.
            Child<QLineEdit>(&dialog, "Edit3")->setText(" /no/such/editor ");
            Child<QLineEdit>(&dialog, "Edit4")->setText("C:\\SHC\\BIN\\SHC.exe");
            Child<QLineEdit>(&dialog, "EdEdPrm")->setText("/jl=%L %F");
            Child<QRadioButton>(&dialog, "RB_HIDE")->click();
            // ObjConv starts on and DspCmdLine starts off, so one click each gives the false and
            // true expected below.
            Child<QCheckBox>(&dialog, "CB_OBJCONV")->click();
            Child<QCheckBox>(&dialog, "CB_DSP_CMD")->click();
            if (how == "ok") {
                Child<QPushButton>(&dialog, "Button3")->click();
            } else if (how == "escape") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                dialog.close();
            }
        });
        QVERIFY(!dialog.isVisible());
        QCOMPARE(settings.EditorPath, std::string(" /no/such/editor "));
        QCOMPARE(settings.CompilerPath, std::string("C:\\SHC\\BIN\\SHC.exe"));
        QCOMPARE(settings.EditorArg, std::string("/jl=%L %F"));
        QVERIFY(settings.HideFlag);
        QVERIFY(!settings.MifesFlag);
        QVERIFY(!settings.ObjConv);
        QVERIFY(settings.DspCmdLine);
        // At least one signal is required; the exact number is left open.
        QVERIFY(stored.count() >= 1);
    }

    // Each chooser is run once with a choice and once cancelled. Button2 belongs to the editor's
    // field Edit3, Button4 to the compiler's field Edit4.
    void choosersStartFromTheStoredPathAndReturnToWorkDir_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("choose");
        QTest::newRow("editor chosen") << "Button2"
                                       << "Edit3" << true;
        QTest::newRow("editor cancelled") << "Button2"
                                          << "Edit3" << false;
        QTest::newRow("compiler chosen") << "Button4"
                                         << "Edit4" << true;
        QTest::newRow("compiler cancelled") << "Button4"
                                            << "Edit4" << false;
    }
    void choosersStartFromTheStoredPathAndReturnToWorkDir() {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(bool, choose);
        TempDir work, elsewhere;
        project.WorkDir = work.str();
        settings.EditorPath = "/opt/editors/kate";
        settings.CompilerPath = "/opt/shc/bin/SHC.exe";
        const bool editor = button == "Button2";
        // A copy taken before the dialog exists, so the comparison below does not depend on what
        // the dialog does to the settings.
        const std::string stored = editor ? settings.EditorPath : settings.CompilerPath;
        TForm2 dialog(settings, project, files, &mainWindow);
        auto* field = Child<QLineEdit>(&dialog, edit.toLatin1().constData());
        // Differs from the stored path, so the start folder shows which of the two the chooser
        // goes by.
        field->setText("/typed/but/not/stored");
        // Moves away from WorkDir first; otherwise the return to it could not be seen.
        std::filesystem::current_path(elsewhere.path());
        files.Answer(choose ? std::optional<std::string>("/picked/tool") : std::nullopt);

        // The dialog is never opened here: click() works on a hidden button too, and the chooser
        // has finished when it returns.
        Child<QPushButton>(&dialog, button.toLatin1().constData())->click();

        QCOMPARE(files.requests.size(), std::size_t(1));
        const auto& request = files.requests[0];
        // The start folder is the stored path without its last part, so "/opt/editors/kate" gives
        // "/opt/editors". The file name is left empty.
        QCOMPARE(request.initialDir, std::string(editor ? "/opt/editors" : "/opt/shc/bin"));
        QCOMPARE(request.fileName, std::string());
        if (editor) {
            QCOMPARE(request.title, std::string("使用するエディタの選択"));
            // A filter is a row of name and pattern pairs parted by bars. The editor's begins with
            // all files, the compiler's with SHC.exe alone, and the blanks count in the
            // comparison.
            QCOMPARE(request.filter, std::string("All files (*)|*| All exe Files (*.exe)|*.exe"));
        } else {
            QCOMPARE(request.title, std::string("コンパイラの選択"));
            QCOMPARE(request.filter, std::string("SHC.exe |SHC.exe| All exe Files (*.exe) |*.exe"));
        }
        // After a cancel the field goes back to the stored path, and the typed text is lost.
        QCOMPARE(field->text().toStdString(), choose ? std::string("/picked/tool") : stored);
        // Holds for a cancelled chooser as well as for a chosen file.
        QCOMPARE(std::filesystem::current_path(), work.path());
    }

    void displayNameOnlySwitchesAtOnceWhileOpen() {
        TForm2 dialog(settings, project, files, &mainWindow);
        QSignalSpy changed(&dialog, &TForm2::displayNameOnlyChanged);
        QCOMPARE(changed.count(), 0);  // filling is no click
        std::vector<bool> seenInSettings;
        // Reads the setting from inside the signal, which shows that it is stored before the
        // signal goes out. A listener may therefore look at the settings instead of the argument.
        connect(&dialog, &TForm2::displayNameOnlyChanged, this,
                [&](bool) { seenInSettings.push_back(settings.DspFnamOnly); });
        bool visibleDuringClicks = false;
        WhileOpen(dialog, TForm2::OtherPage, [&] {
            auto* box = Child<QCheckBox>(&dialog, "CB_DSP_FNAM_ONLY");
            // Three clicks from off give on, off, on. The odd number leaves the switch on, so the
            // final state differs from the start.
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseClick(box, Qt::LeftButton);
            visibleDuringClicks = dialog.isVisible();
        });
        QVERIFY(visibleDuringClicks);
        QCOMPARE(changed.count(), 3);
        // The first index picks the signal, the second its argument.
        QCOMPARE(changed[0][0].toBool(), true);
        QCOMPARE(changed[1][0].toBool(), false);
        QCOMPARE(changed[2][0].toBool(), true);
        QCOMPARE(seenInSettings, (std::vector<bool>{true, false, true}));
        QVERIFY(settings.DspFnamOnly);
    }

    // The make's two settings and the run's time limit on the other page:
    // filled from the settings, changed by the user like any control, stored
    // at the close.
    void makeSettingsOnTheOtherPage() {
        {
            // The block destroys this dialog before the settings are changed by hand for the next
            // one.
            TForm2 dialog(settings, project, files, &mainWindow);
            QVERIFY(!Child<QCheckBox>(&dialog, "CB_MAKE_CHANGED")->isChecked());
            QCOMPARE(Child<QSpinBox>(&dialog, "SE_MAKE_JOBS")->value(), 1);
            QCOMPARE(Child<QLabel>(&dialog, "StaticMakeJobs")->text(),
                     QStringLiteral(" 同時にコンパイルするソースの数"));
            auto* limit = Child<QSpinBox>(&dialog, "SE_RUN_TIME_LIMIT");
            QCOMPARE(limit->value(), 0);
            QCOMPARE(limit->maximum(), kMaxRunTimeLimit);
            // The buddy ties the label to the box, so a shortcut in the label would move the focus
            // there.
            QCOMPARE(Child<QLabel>(&dialog, "StaticRunTimeLimit")->buddy(), limit);
            bool onTheOtherPage = false;
            WhileOpen(dialog, TForm2::OtherPage, [&] {
                auto* jobs = Child<QSpinBox>(&dialog, "SE_MAKE_JOBS");
                QWidget* page = Child<QTabWidget>(&dialog, "PageControl1")->currentWidget();
                // Asks whether both boxes lie somewhere inside the page shown, at whatever depth.
                onTheOtherPage = page->isAncestorOf(jobs) && page->isAncestorOf(limit);
                QTest::mouseClick(Child<QCheckBox>(&dialog, "CB_MAKE_CHANGED"), Qt::LeftButton);
                jobs->setFocus();
                jobs->selectAll();
                // The selected 1 is replaced by 4, and the Up key then steps it to 5. The result
                // proves both typing and stepping.
                QTest::keyClicks(jobs, "4");
                QTest::keyClick(jobs, Qt::Key_Up);
                limit->setFocus();
                limit->selectAll();
                QTest::keyClicks(limit, "90");
                // click() moves no focus, so OK is pressed while the time limit is still being
                // edited; the typed 90 has to count all the same.
                Child<QPushButton>(&dialog, "Button3")->click();
            });
            QVERIFY(onTheOtherPage);
            QVERIFY(settings.MakeChangedOnly);
            QCOMPARE(settings.MakeJobs, 5);
            QCOMPARE(settings.RunTimeLimit, 90);
        }
        // A count out of range in the settings file shows as the nearest one
        // the box allows, which the next close stores; the time limit the
        // settings hold is shown and kept.
        settings.MakeJobs = 0;
        settings.RunTimeLimit = 3600;
        {
            TForm2 dialog(settings, project, files, &mainWindow);
            QVERIFY(Child<QCheckBox>(&dialog, "CB_MAKE_CHANGED")->isChecked());
            // The box already shows 1 while the setting is still 0; it becomes 1 only at the close
            // below.
            QCOMPARE(Child<QSpinBox>(&dialog, "SE_MAKE_JOBS")->value(), 1);
            QCOMPARE(Child<QSpinBox>(&dialog, "SE_RUN_TIME_LIMIT")->value(), 3600);
            WhileOpen(dialog, TForm2::OtherPage, [&] {
                // The switch was stored as on by the first dialog, so this click turns it off.
                QTest::mouseClick(Child<QCheckBox>(&dialog, "CB_MAKE_CHANGED"), Qt::LeftButton);
                dialog.close();
            });
        }
        QCOMPARE(settings.MakeJobs, 1);
        QVERIFY(!settings.MakeChangedOnly);
        QCOMPARE(settings.RunTimeLimit, 3600);
        // Back to no limit with the keys: down from 1 stops at 0.
        TForm2 dialog(settings, project, files, &mainWindow);
        WhileOpen(dialog, TForm2::OtherPage, [&] {
            auto* limit = Child<QSpinBox>(&dialog, "SE_RUN_TIME_LIMIT");
            limit->setFocus();
            limit->selectAll();
            QTest::keyClicks(limit, "1");
            QTest::keyClick(limit, Qt::Key_Down);
            // The first Down goes from 1 to 0; the second has to stay there and neither go
            // negative nor wrap round to the maximum.
            QTest::keyClick(limit, Qt::Key_Down);
            dialog.close();
        });
        QCOMPARE(settings.RunTimeLimit, 0);
    }

    void editorPresetsFillTheEditorFieldsAndShowWhatIsMissing() {
        // A PATH holding Kate and a terminal, but no vi for the terminal to run.
        TempDir bin;
        for (const char* name : {"kate", "x-terminal-emulator"}) {
            const std::string file = bin.write(name, "#!/bin/sh\n");
            // A program counts as installed only if it can be run, so the two scripts need execute
            // permission.
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        const QByteArray savedPath = qgetenv("PATH");
        // Has to be set before the dialog is built, as the list is compared before the dialog is
        // ever opened. PATH belongs to the whole process, so the old value is kept and put back
        // further down.
        qputenv("PATH", QByteArray::fromStdString(bin.str()));
        // Starts in another launch mode, so that the preset's switch to the standard one can be
        // seen.
        settings.HideFlag = true;
        TForm2 dialog(settings, project, files, &mainWindow);
        auto* presets = Child<QComboBox>(&dialog, "EditorPresetBox");
        // Whether an entry is enabled is known to the item of the model, not to the combo box,
        // hence the cast to the item model.
        const auto* model = static_cast<QStandardItemModel*>(presets->model());
        QStringList shown;
        // Entry 0 is no editor, so the list begins at 1. Each text gets a leading 1 if the entry
        // can be chosen and 0 if not, which puts both facts into one comparison. Only Kate gets a
        // 1: vi stays off although its terminal is there.
        for (int i = 1; i < presets->count(); ++i)
            shown << QString::number(model->item(i)->isEnabled()) + presets->itemText(i);
        QCOMPARE(shown, (QStringList{"0vi / Vim（端末） （未インストール）",
                                     "0Emacs （未インストール）", "0gedit （未インストール）",
                                     "1Kate", "0Visual Studio Code （未インストール）",
                                     "0Mousepad （未インストール）"}));

        WhileOpen(dialog, TForm2::EditorPage, [&] {
            presets->setCurrentIndex(4);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the
            // user, so the test emits it itself. Index 4 is Kate, after vi, Emacs and gedit.
            emit presets->activated(4);
            // The seed's hint lines stay beside the presets.
            QCOMPARE(Child<QPlainTextEdit>(&dialog, "Memo1")->toPlainText().count('\n'), 5);
            dialog.close();
        });
        qputenv("PATH", savedPath);
        // The preset stores the full path found through PATH, not the bare name.
        QCOMPARE(settings.EditorPath, bin.file("kate"));
        QCOMPARE(settings.EditorArg, std::string("--line %L %F"));
        QVERIFY(!settings.HideFlag);  // presets are of the standard mode
        // The box does not stay on Kate but is back at entry 0.
        QCOMPARE(presets->currentIndex(), 0);
    }

    void severityColoursAreASwitchOfTheOtherPage() {
        TForm2 dialog(settings, project, files, &mainWindow);
        auto* box = Child<QCheckBox>(&dialog, "CB_SEVERITY_COLORS");
        // On by default, so the single click below has to turn it off.
        QVERIFY(box->isChecked());
        // The direct parent is compared, so putting the box into a group on the same page would
        // fail here.
        QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("TabSheet3"));
        WhileOpen(dialog, TForm2::OtherPage, [&] {
            QTest::mouseClick(box, Qt::LeftButton);
            dialog.close();
        });
        QVERIFY(!settings.SeverityColors);
    }

private:
    TAppSettings settings;
    TProjectData project;
    QtScriptedFileDialogs files;
    // Parent of the dialogs. They are local to the tests and so are destroyed before it, which
    // keeps the parent from deleting them a second time.
    QWidget mainWindow;
    std::filesystem::path startDir;
};

// QTEST_MAIN creates the application object before the test object; the QWidget member could not
// be constructed without it.
QTEST_MAIN(TForm2Test)
#include "TForm2Test.moc"
