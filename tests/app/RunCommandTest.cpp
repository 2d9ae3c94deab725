// "実行" on the real window (stand-in tools and a stand-in simulator, real
// processes and pipes): the program's output streams into the result pane
// after the make's and ends with the closing line; Stop, Esc and the stop
// item end a program that never returns; while it runs the window refuses
// what it refuses during a make, and a second make or run starts nothing.
#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "make/MakeBusyGuard.h"
#include "project/ProjectFile.h"
#include "run/ProgramRun.h"
#include "standin/StandinCalls.h"
#include "support/ScopedVariable.h"
#include "support/gui/WindowFixture.h"
#include "widgets/ErrorGuard.h"

using namespace kobaru;
using namespace kobaru::testing;
namespace fs = std::filesystem;

namespace {

// A program folder with the stand-in as the tool chain, the simulator
// sh-elf-run beside the compiler, and a project of one C source. Each tool
// says that it ran.
struct RunFixture {
    RunFixture() : tools(fs::path(w.root.file("tools"))) {
        tools.Add("sh-elf-run");
        project = w.WriteSh2Project({"prj/m.c"});
        w.root.write("prj/m.c", "int x;\n");
        w.root.write("bin/kobaru.ini", "[Setting]\r\nCompilerPath=" + tools.Path("SHC.exe") +
                                           "\r\nObjConv=1\r\nProjectFile=" + project + "\r\n");
        tools.Script("SHC", "record\nout compiled\noutput\ndepend\n");
        tools.Script("lnk", "record\nout linked\noutput\n");
        tools.Script("cnvs", "record\nout converted\noutput\n");
    }

    TForm1& Start() {
        TForm1& form = w.Create();
        w.Show();
        return form;
    }
    ResultPaneEdit* Pane() const { return w.Child<ResultPaneEdit>("RichEdit1"); }
    QString Text() const { return Pane()->Text(); }
    // The simulator's starts so far.
    std::vector<standin::Call> SimulatorCalls() const {
        std::vector<standin::Call> calls;
        for (standin::Call& call : tools.Calls())
            if (call["name"] == "sh-elf-run") calls.push_back(std::move(call));
        return calls;
    }

    // Runs `during` once the pane holds `text` (the window handles its
    // events while the program runs), then lets the program go on; the
    // program waits for that before it goes on. Gives up after ten seconds.
    bool RunWith(const QString& text, const std::function<void()>& during) {
        bool ran = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const bool seen = Text().contains(text);
            if (!seen && clock.elapsed() < 10000) return;
            poll.stop();
            if (seen) {
                during();
                ran = true;
            }
            tools.Script("go", "");
        });
        poll.start();
        w.Child<QAction>("RunItem")->trigger();
        return ran;
    }

    // Only the simulator beside the compiler is found.
    const ScopedVariable noNamedSimulator{"KOBARU_SH_RUN", ""};
    WindowFixture w;
    standin::ToolFolder tools;
    std::string project;
};

// The make's part of the pane for the fixture's tools.
const QString kMadeText = QStringLiteral("compiled\n\nlinked\n\nconverted\n");

}  // namespace

class RunCommandTest : public QObject {
    Q_OBJECT
private slots:
    void theProgramsOutputStreamsAfterTheMakesAndEndsWithTheClosingLine();
    void stopEndsAProgramThatNeverReturns_data();
    void stopEndsAProgramThatNeverReturns();
    void whileTheProgramRunsTheWindowRefusesWhatAMakeRefuses();
};

void RunCommandTest::theProgramsOutputStreamsAfterTheMakesAndEndsWithTheClosingLine() {
    RunFixture f;
    f.tools.Script("sh-elf-run",
                   "record\nout hello from the program\nwaitfile go.script\n"
                   "err on standard error\noutraw no line break\nexit 7\n");
    TForm1& form = f.Start();
    auto* status = f.w.Child<StatusBarPanels>("StatusBar1");

    QString whileRunning, activity;
    bool stopEnabled = false;
    const bool ran = f.RunWith(QStringLiteral("hello from the program\n"), [&] {
        whileRunning = f.Text();
        activity = status->PanelText(0);
        stopEnabled = f.w.Child<QPushButton>("StopButton")->isEnabled() &&
                      f.w.Child<QAction>("StopItem")->isEnabled();
    });
    QVERIFY(ran);
    // The output was there while the program still ran, after the make's
    // and a blank line.
    QCOMPARE(whileRunning, kMadeText + QStringLiteral("\nhello from the program\n"));
    QCOMPARE(activity, QString::fromUtf8(kProgramRunningText));
    QVERIFY(stopEnabled);
    QCOMPARE(f.Text(), kMadeText + QStringLiteral("\nhello from the program\non standard error\n"
                                                  "no line break\n"
                                                  "プログラムが終了しました（終了コード 7）\n"));
    // The linked program ran in the project's folder.
    const auto calls = f.SimulatorCalls();
    QCOMPARE(calls.size(), std::size_t(1));
    QCOMPARE(calls[0].argv.size(), std::size_t(2));
    QCOMPARE(calls[0].argv[1], f.w.root.file("prj/prj1.abs"));
    QCOMPARE(fs::path(calls[0]["cwd"]), fs::path(f.w.root.file("prj")));
    QVERIFY(!form.Make.Running);
    QVERIFY(!f.w.Child<QPushButton>("StopButton")->isEnabled());
    QVERIFY(!f.w.Child<QAction>("StopItem")->isEnabled());
    QCOMPARE(status->PanelText(0), QString());

    // Ctrl+F5 runs again; what the last make made is up to date and is not
    // made again, whatever the make's own setting.
    QVERIFY(!form.AppSettings.MakeChangedOnly);
    f.tools.Script("sh-elf-run", "record\nout again\nexit 0\n");
    QTest::keyClick(&form, Qt::Key_F5, Qt::ControlModifier);
    QCOMPARE(f.SimulatorCalls().size(), std::size_t(2));
    QVERIFY(
        f.Text().endsWith(QStringLiteral("\n\nagain\nプログラムが終了しました（終了コード 0）\n")));
    QVERIFY(!f.Text().contains(QStringLiteral("compiled")));
    QVERIFY(f.Text().contains(QStringLiteral("は最新です")));
}

void RunCommandTest::stopEndsAProgramThatNeverReturns_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"Esc", "StopItem", "StopButton"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void RunCommandTest::stopEndsAProgramThatNeverReturns() {
    QFETCH(QString, how);
    RunFixture f;
    // Firmware's endless loop: it prints, then runs for a minute.
    f.tools.Script("sh-elf-run", "record\nout started\nsleep 60000\nout never\n");
    TForm1& form = f.Start();
    QElapsedTimer clock;
    clock.start();
    const bool ran = f.RunWith(QStringLiteral("started\n"), [&] {
        if (how == QLatin1String("Esc"))
            QTest::keyClick(&form, Qt::Key_Escape);
        else if (how == QLatin1String("StopItem"))
            f.w.Child<QAction>("StopItem")->trigger();
        else
            QTest::mouseClick(f.w.Child<QPushButton>("StopButton"), Qt::LeftButton);
    });
    QVERIFY(ran);
    QVERIFY2(clock.elapsed() < 30000, "the program ran to its end");
    QCOMPARE(f.Text(), kMadeText + QStringLiteral("\nstarted\nプログラムを中止しました\n"));
    const auto calls = f.SimulatorCalls();
    QCOMPARE(calls.size(), std::size_t(1));
    // The simulator has ended and been reaped.
    standin::WaitUntilReaped(calls[0].Pid());
    QVERIFY(!form.Make.Running);
    QVERIFY(!form.Make.Stop.Requested());
    QVERIFY(!f.w.Child<QPushButton>("StopButton")->isEnabled());

    // The stop was for that run only: the next one runs to its end.
    f.tools.Script("sh-elf-run", "record\nexit 3\n");
    f.w.Child<QAction>("RunItem")->trigger();
    QVERIFY(f.Text().endsWith(QStringLiteral("プログラムが終了しました（終了コード 3）\n")));
}

void RunCommandTest::whileTheProgramRunsTheWindowRefusesWhatAMakeRefuses() {
    RunFixture f;
    f.tools.Script("sh-elf-run", "record\nout running\nwaitfile go.script\nexit 0\n");
    // Another project the open command would load.
    ScriptedUserPort quiet;
    TProjectData otherData;
    otherData.SrcFiles = {"other.c"};
    const std::string other = f.w.root.file("other.prj");
    WriteProjectFile(other, otherData, quiet);
    TForm1& form = f.Start();
    f.w.files.Answer(other);

    std::vector<UserEvent> said;
    std::size_t callsBefore = 0, callsAfter = 0;
    const bool ran = f.RunWith(QStringLiteral("running\n"), [&] {
        const std::size_t shown = f.w.user.events.size();
        callsBefore = f.tools.Calls().size();
        for (const char* command : {"O1", "N1", "N5"}) f.w.Child<QAction>(command)->trigger();
        said.assign(f.w.user.events.begin() + static_cast<long>(shown), f.w.user.events.end());
        // A second run and a make start nothing while the program runs.
        f.w.Child<QAction>("RunItem")->trigger();
        QTest::keyClick(&form, Qt::Key_B, Qt::ControlModifier);
        QTest::mouseClick(f.w.Child<QPushButton>("Button1"), Qt::LeftButton);
        callsAfter = f.tools.Calls().size();
    });
    QVERIFY(ran);
    const UserEvent beep{UserEvent::Beep, {}, {}};
    const UserEvent notice{UserEvent::Notice, kBusyMakingNotice, {}};
    QCOMPARE(said, (std::vector<UserEvent>{beep, notice, beep, notice, beep, notice}));
    QCOMPARE(callsAfter, callsBefore);
    // Nothing was asked, the project is the one that ran, and the run ended
    // as it began.
    QVERIFY(f.w.files.requests.empty());
    QVERIFY(f.w.user.unscripted.empty());
    QCOMPARE(form.ProjectData.ProjectFile, f.project);
    QCOMPARE(form.ProjectData.SrcFiles, std::vector<std::string>{f.w.root.file("prj/m.c")});
    QVERIFY(
        f.Text().endsWith(QStringLiteral("running\nプログラムが終了しました（終了コード 0）\n")));
    QCOMPARE(f.SimulatorCalls().size(), std::size_t(1));
    QVERIFY(!form.Make.Running);
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    RunCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RunCommandTest.moc"
