// The dialogs between real files: settings and project files written and read
// by the program's own file layers, edited in the dialogs in between.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "project/ProjectFile.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "support/gui/DialogTestHelpers.h"
#include "support/gui/ScriptedDialogs.h"

using namespace kobaru;
using kobaru::testing::Child;
using kobaru::testing::QtScriptedFileDialogs;
using kobaru::testing::ScriptedUserPort;
using kobaru::testing::TempDir;

// Sends settings and project data from a file through a dialog and back to a file, then compares
// what a second reading gives. The settings test starts from hand-written text with odd values;
// the project test writes its own start file first. In both, the dialog works on the test's own
// data object, which is written out only after the dialog has closed, since closing is what stores
// the controls. File choosers are answered from a script, and each answer is queued before the
// button that asks for it is clicked.
class RoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void settingsFileThroughTheCommonSettingsDialog() {
        TempDir dir;
        // Several values are unusual on purpose: both launch flags are set, ObjConv is no number,
        // DspCmdLine is neither 0 nor 1, and EditorArg stands in quotes because it holds a blank.
        const std::string ini = dir.write("kobaru.ini",
                                          "[Setting]\n"
                                          "CompilerPath=/opt/shc/bin/SHC.exe\n"
                                          "EditorPath=/usr/bin/vi\n"
                                          "EditorArg=\"+%L %F\"\n"
                                          "HideFlag=1\n"
                                          "MifesFlag=1\n"
                                          "ObjConv=abc\n"
                                          "DspCmdLine=2\n");
        // The reading also yields a ProjectFile value, kept here because the writer below wants it
        // back.
        SettingsFileValues read = ReadSettingsFile(ini);
        TAppSettings settings = read.Settings;
        TProjectData project;
        project.WorkDir = dir.str();
        QtScriptedFileDialogs files;
        QWidget mainWindow;
        TForm2 dialog(settings, project, files, &mainWindow);
        QVERIFY(Child<QRadioButton>(&dialog, "RB_MIFES")->isChecked());
        QVERIFY(Child<QCheckBox>(&dialog, "CB_OBJCONV")->isChecked());  // abc reads as the default
        QVERIFY(Child<QCheckBox>(&dialog, "CB_DSP_CMD")->isChecked());  // 2 counts as on
        // The quotes belong to the file's notation and are gone once the value is read.
        QCOMPARE(Child<QLineEdit>(&dialog, "EdEdPrm")->text(), QStringLiteral("+%L %F"));

        kobaru::testing::WhileOpen(
            dialog, [&] { dialog.OpenOnPage(TForm2::EditorPage); },
            [&] {
                // The click runs the chooser before it returns, so the answer must already be
                // waiting.
                files.Answer("/usr/bin/mousepad");
                Child<QPushButton>(&dialog, "Button2")->click();
                Child<QCheckBox>(&dialog, "CB_DSP_FNAM_ONLY")->click();
            });
        // Written over the file that was read, so the second reading sees what the dialog stored.
        WriteSettingsFile(ini, settings, read.ProjectFile);

        const TAppSettings again = ReadSettingsFile(ini).Settings;
        QCOMPARE(again.EditorPath, std::string("/usr/bin/mousepad"));
        // Not touched in the dialog, so it has to come through unchanged.
        QCOMPARE(again.CompilerPath, std::string("/opt/shc/bin/SHC.exe"));
        QCOMPARE(again.EditorArg, std::string("+%L %F"));
        QCOMPARE(again.HideFlag, false);  // both flags set: Mifes won at the first close
        QCOMPARE(again.MifesFlag, true);
        QCOMPARE(again.ObjConv, true);
        QCOMPARE(again.DspCmdLine, true);
        QCOMPARE(again.DspFnamOnly, true);
    }

    void projectFileThroughTheMakeOptionsDialog() {
        TempDir dir;
        const std::string libA = dir.write("a.lib", "");
        const std::string libB = dir.write("b.lib", "");
        const std::string sub = dir.write("link.sub", "-form=absolute\n");
        const std::string prj = dir.file("demo.prj");
        ScriptedUserPort port;
        {
            // The block ends the life of the original before the reading, so that the values below
            // can come from the file only.
            TProjectData original;
            ApplyDefaultMakeOptions(original.Options);
            original.SrcFiles = {dir.file("main.c")};
            // Index 2 leaves a gap of two empty slots before the library.
            original.Options.LibFiles[2] = libA;
            WriteProjectFile(prj, original, port);
        }
        TProjectData project;
        QVERIFY(ReadProjectFile(prj, project, "", port));
        QCOMPARE(project.Modified, 0);

        QtScriptedFileDialogs files;
        QWidget mainWindow;
        TForm3 dialog(project, port, files, &mainWindow);
        const auto open = [&] { dialog.OpenDialog(); };

        // Untouched: nothing to save.
        kobaru::testing::WhileOpen(dialog, open, [] {});
        // Filling and closing must not count as an edit, and neither may closing the gap in the
        // library slots.
        QCOMPARE(project.Modified, 0);

        kobaru::testing::WhileOpen(dialog, open, [&] {
            auto* cpu = Child<QComboBox>(&dialog, "CB_CPU_TYPE")->lineEdit();
            // With the old text selected, the typed "sh4" replaces it instead of being added to
            // it.
            cpu->selectAll();
            QTest::keyClicks(cpu, "sh4");
            files.Answer(libB);
            Child<QPushButton>(&dialog, "PB_LIB_ENT")->click();
            files.Answer(sub);
            Child<QPushButton>(&dialog, "PB_LSUB_ENT")->click();
            Child<QCheckBox>(&dialog, "CB_MAP")->click();
            // OK comes last because it closes the dialog and stores the edits made before it.
            Child<QPushButton>(&dialog, "PB_OK")->click();
        });
        // Four edits and one OK leave Modified at 1.
        QCOMPARE(project.Modified, 1);
        WriteProjectFile(prj, project, port);

        TProjectData reread;
        QVERIFY(ReadProjectFile(prj, reread, "", port));
        QCOMPARE(reread.Options.CpuType, std::string("sh4"));
        // The test sets neither ObjType nor CmpOptim itself; they have to survive the trip beside
        // the edited options.
        QCOMPARE(reread.Options.ObjType, std::string("asmcode"));
        QCOMPARE(reread.Options.CmpOptim, 1);
        QCOMPARE(reread.Options.LnkMapOut, true);
        QCOMPARE(reread.Options.LibFiles[0], libA);  // slot 3 closed up to slot 1
        QCOMPARE(reread.Options.LibFiles[1], libB);
        // Empty again, so the library was moved to the front and not copied there.
        QCOMPARE(reread.Options.LibFiles[2], std::string());
        QCOMPARE(reread.Options.LnkSubCmd, sub);
        // Two writes, two reads and two openings of the dialog had nothing to tell the user.
        QVERIFY(port.events.empty());
    }
};

QTEST_MAIN(RoundTripTest)
#include "RoundTripTest.moc"
