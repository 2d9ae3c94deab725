// The debugger in the real window, over stand-in tools and a scripted gdb:
// F5 makes and starts a session that stops at main with the debug view
// beside the result pane; a margin click sets a breakpoint that is kept
// beside the project; F10 steps and the view follows; a make waits for the
// session's end; Esc ends the session and the window is laid out as before.
#include <QAction>
#include <QDockWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "app/ResultPaneEdit.h"
#include "debug/BreakpointFile.h"
#include "debug/DebugCommands.h"
#include "debug/FakeGdb.h"
#include "debugview/DebugView.h"
#include "debugview/SourceView.h"
#include "debugview/VariablesPanel.h"
#include "project/ProjectFile.h"
#include "standin/StandinCalls.h"
#include "support/ScopedVariable.h"
#include "support/gui/WindowFixture.h"

using namespace kobaru;
using namespace kobaru::testing;
namespace fs = std::filesystem;

namespace {

// A project of one C source made by the stand-in tools, with a stand-in
// sh-elf-gdb beside the compiler that is found but never started: the
// window's launcher gives a scripted gdb instead, stopping at the line
// `stopLine` of the project's source with `sum` as its one local.
struct DebugFixture {
    DebugFixture() : tools(fs::path(w.root.file("tools"))) {
        tools.Add("sh-elf-gdb");
        project = w.WriteSh2Project({"prj/m.c"});
        source = w.root.file("prj/m.c");
        std::string text;
        for (int i = 1; i <= 60; ++i) text += "int line" + std::to_string(i) + ";\n";
        w.root.write("prj/m.c", text);
        w.root.write("bin/kobaru.ini", "[Setting]\r\nCompilerPath=" + tools.Path("SHC.exe") +
                                           "\r\nProjectFile=" + project + "\r\n");
        tools.Script("SHC", "out compiled\noutput\ndepend\n");
        tools.Script("lnk", "out linked\noutput\n");
        w.debugger = &launcher;
        launcher.prepare = [this](FakeGdb& gdb) {
            gdb.script = [this](const std::string& command) { return Answer(command); };
        };
    }

    std::vector<std::string> Answer(const std::string& command) {
        const std::string frame = "frame={addr=\"0x1040\",func=\"main\",fullname=\"" + source +
                                  "\",line=\"" + std::to_string(stopLine) + "\"}";
        if (command == "-target-select sim") return {"{t}^connected"};
        if (command.starts_with("-break-insert")) {
            const std::size_t at = command.find("--line ");
            const std::string line = at == std::string::npos ? "20" : command.substr(at + 7);
            return {"{t}^done,bkpt={number=\"" + line + "\",fullname=\"" + source + "\",line=\"" +
                    line + "\"}"};
        }
        if (command.starts_with("-exec-"))
            return {"{t}^running", "@\"out of the program\\n\"",
                    "*stopped,reason=\"end-stepping-range\"," + frame};
        if (command.starts_with("-stack-list-frames")) return {"{t}^done,stack=[" + frame + "]"};
        if (command.starts_with("-stack-list-variables"))
            return {"{t}^done,variables=[{name=\"sum\",type=\"int\",value=\"" +
                    std::to_string(stopLine * 10) + "\"}]"};
        return {"{t}^done"};
    }

    TForm1& Start() {
        TForm1& form = w.Create();
        w.Show();
        return form;
    }
    QAction* Item(const char* name) const { return w.Child<QAction>(name); }
    DebugView* View() const { return w.Child<DebugView>("DebugView1"); }
    QString Text() const { return w.Child<ResultPaneEdit>("RichEdit1")->Text(); }

    const ScopedVariable noNamedDebugger{"KOBARU_SH_GDB", ""};
    WindowFixture w;
    standin::ToolFolder tools;
    FakeGdbLauncher launcher;
    std::string source;
    std::string project;
    int stopLine = 20;
};

}  // namespace

class DebugWindowTest : public QObject {
    Q_OBJECT
private slots:
    void aSessionStopsAtMainStepsAndEndsWithEsc();
    void aBreakpointSetInTheMarginIsKeptBesideTheProject();
    void aRunningProgramIsPausedAndAConfirmedCloseEndsTheSession();
};

void DebugWindowTest::aSessionStopsAtMainStepsAndEndsWithEsc() {
    DebugFixture f;
    TForm1& form = f.Start();
    auto* dock = f.w.Child<QDockWidget>("DebugDock");
    const int paneWidth = f.w.Child<ResultPaneEdit>("RichEdit1")->width();
    QVERIFY(dock->isHidden());

    QTest::keyClick(&form, Qt::Key_F5);
    QVERIFY2(f.Text().startsWith("compiled\n\nlinked\n"), qPrintable(f.Text()));
    QVERIFY(f.Text().contains("out of the program\n"));
    QVERIFY(!dock->isHidden());
    QCOMPARE(f.View()->ShownFile(), f.source);
    SourceView* source = f.View()->Source();
    QCOMPARE(source->CurrentLine(), 20);
    QVERIFY(source->LineInView(20));
    QVERIFY(!f.Item("DebugStartItem")->isEnabled());
    for (const char* name : {"DebugContinueItem", "StepOverItem", "StepIntoItem", "StepOutItem",
                             "BreakpointItem", "DebugEndItem"})
        QVERIFY2(f.Item(name)->isEnabled(), name);
    auto* variables = f.View()->Variables();
    QCOMPARE(variables->topLevelItemCount(), 1);
    QCOMPARE(variables->topLevelItem(0)->text(1), QStringLiteral("200"));

    // F10: the current line moves far down and stays in view; the local follows.
    f.stopLine = 55;
    QTest::keyClick(&form, Qt::Key_F10);
    QCOMPARE(f.launcher.gdb->CommandsStartingWith("-exec-next").size(), 1u);
    QCOMPARE(source->CurrentLine(), 55);
    QVERIFY(source->LineInView(55));
    QCOMPARE(variables->topLevelItem(0)->text(1), QStringLiteral("550"));

    // A make would replace the program under the debugger: it waits.
    f.w.user.events.clear();
    QTest::keyClick(&form, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(f.w.user.events.back().text, std::string(kBusyDebuggingNotice));

    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(f.launcher.killed);
    QVERIFY(dock->isHidden());
    QVERIFY(f.Item("DebugStartItem")->isEnabled());
    QVERIFY(!f.Item("StepOverItem")->isEnabled());
    QVERIFY2(f.Text().endsWith(QStringLiteral("デバッグを終了しました\n")), qPrintable(f.Text()));
    // The result pane has its width back.
    QTRY_COMPARE(f.w.Child<ResultPaneEdit>("RichEdit1")->width(), paneWidth);
}

void DebugWindowTest::aBreakpointSetInTheMarginIsKeptBesideTheProject() {
    DebugFixture f;
    TForm1& form = f.Start();
    QTest::keyClick(&form, Qt::Key_F5);
    const std::string projectText = TempDir::read(f.project);
    SourceView* source = f.View()->Source();
    emit source->marginClicked(33);
    QCOMPARE(source->BreakpointState(33), std::optional(Breakpoint::State::Set));
    const std::vector<Breakpoint> kept =
        ReadBreakpointFile(BreakpointFileOf(f.project), fs::path(f.project).parent_path().string());
    QCOMPARE(kept.size(), 1u);
    QCOMPARE(kept[0].file, f.source);
    QCOMPARE(kept[0].line, 33);
    // The project file itself is left as it was.
    QCOMPARE(TempDir::read(f.project), projectText);

    // A second click takes it away, and the file with it.
    emit source->marginClicked(33);
    QCOMPARE(source->BreakpointState(33), std::nullopt);
    QVERIFY(!fs::exists(BreakpointFileOf(f.project)));
}

void DebugWindowTest::aRunningProgramIsPausedAndAConfirmedCloseEndsTheSession() {
    DebugFixture f;
    TForm1& form = f.Start();
    QTest::keyClick(&form, Qt::Key_F5);
    // From here on the program runs until it is interrupted.
    f.launcher.gdb->script = [&f](const std::string& command) -> std::vector<std::string> {
        if (command == "-exec-continue") return {"{t}^running"};
        return f.Answer(command);
    };
    f.launcher.gdb->onInterrupt = {
        "*stopped,reason=\"signal-received\",signal-name=\"SIGINT\","
        "frame={func=\"main\",fullname=\"" +
        f.source + "\",line=\"40\"}"};
    f.stopLine = 40;
    bool pauseWasEnabled = false, stepWasEnabled = true;
    QTimer::singleShot(50, [&] {
        pauseWasEnabled = f.Item("DebugPauseItem")->isEnabled();
        stepWasEnabled = f.Item("StepOverItem")->isEnabled();
        f.Item("DebugPauseItem")->trigger();
    });
    f.Item("DebugContinueItem")->trigger();
    QVERIFY(pauseWasEnabled);
    QVERIFY(!stepWasEnabled);
    QCOMPARE(f.View()->Source()->CurrentLine(), 40);
    QVERIFY(!f.Item("DebugPauseItem")->isEnabled());

    // A close confirmed while the program runs ends the session, then the window.
    f.w.user.answers = {true};
    QTimer::singleShot(50, [&] { form.close(); });
    f.Item("DebugContinueItem")->trigger();
    QVERIFY(f.launcher.killed);
    QVERIFY(!form.isVisible());
    QVERIFY2(f.Text().endsWith(QStringLiteral("デバッグを終了しました\n")), qPrintable(f.Text()));
}

QTEST_MAIN(DebugWindowTest)
#include "DebugWindowTest.moc"
