// The debug session over a scripted gdb: the conversation that starts a
// session, the breakpoints gdb would move, what the views get after a stop,
// the program's output, and every way a session can end without hanging:
// no debug information, a gdb that dies or cannot start, Esc while it waits.
#include <gtest/gtest.h>

#include "FakeGdb.h"
#include "debug/DebugSession.h"
#include "support/FakeResultPane.h"
#include "support/RecordingStatusBar.h"

namespace kobaru {
namespace {

using testing::FakeGdb;
using testing::FakeGdbLauncher;

// Stands in for the window's event loop, which the session runs while it waits for gdb. A test's
// hook can act as the user in the middle of that wait, calling Pause or End from inside a running
// Continue. Without a hook the call does nothing.
class ScriptedEvents : public IEventPump {
public:
    std::function<void()> onEvents;
    void ProcessPendingEvents() override {
        if (onEvents) onEvents();
    }
};

// A frame as gdb writes it inside a stop or a stack list. Just the function and line vary; the
// address stays 0x1040, the same value the script gives for the pc register.
std::string Frame(const std::string& function, int line) {
    return "frame={addr=\"0x1040\",func=\"" + function +
           "\",args=[],file=\"prog.c\",fullname=\"/p/prog.c\",line=\"" + std::to_string(line) +
           "\",arch=\"sh2\"}";
}

// A gdb holding a small program: main at prog.c:20, code on every line but
// 24, no line 9999.
class ScriptedSession : public ::testing::Test {
protected:
    // The ports and the state come before the session built from them. Members are constructed in
    // this order and destroyed in reverse, so they outlive the session.
    testing::FakeResultPane pane;
    testing::RecordingStatusBar status;
    ScriptedEvents events;
    FakeGdbLauncher launcher;
    MakeState state;
    DebugSession session{DebugPorts{pane, status, events, launcher}, state};
    // What the next stop reports.
    int stopLine = 20;
    std::string stopFunction = "main";
    // Put unchanged after the frame of a stop, so a value needs its own leading comma.
    std::string stopExtra;
    std::string sumValue = "0";
    std::string r0 = "0x0";
    // Each entry becomes one output record, printed before the next stop and then dropped.
    std::vector<std::string> programOutput;
    bool hasDebugInformation = true;

    void SetUp() override {
        // Runs inside Launch, before the session can write, so even the first command finds a
        // script. Each launch makes a new FakeGdb with this script again; a script that a test
        // puts in later lasts for that one gdb.
        launcher.prepare = [this](FakeGdb& gdb) {
            gdb.script = [this](const std::string& c) { return Answer(c); };
        };
    }

    // Plays gdb for one command, given without its token. The order of the checks matters: the
    // temporary breakpoint at main has no "--line ", and in the general -break-insert branch
    // std::stoi would throw on it. A command that no branch knows gets a plain ^done.
    std::vector<std::string> Answer(const std::string& command) {
        if (command == "-target-select sim") return {"{t}^connected"};
        if (command == "-break-insert -t main") {
            // Without debug information gdb can still place the breakpoint, but its answer has an
            // address and no file or line. That is what the session has to notice.
            if (!hasDebugInformation)
                return {"{t}^done,bkpt={number=\"1\",addr=\"0x1040\",func=\"main\"}"};
            return {
                "{t}^done,bkpt={number=\"1\",type=\"breakpoint\",disp=\"del\",func=\"main\","
                "file=\"prog.c\",fullname=\"/p/prog.c\",line=\"20\"}"};
        }
        if (command.starts_with("-break-insert")) {
            const std::size_t at = command.find("--line ");
            const int line = std::stoi(command.substr(at + 7));
            if (line == 9999) return {"{t}^error,msg=\"No line 9999 in file \\\"prog.c\\\".\""};
            const int placed = line == 24 ? 25 : line;
            return {"{t}^done,bkpt={number=\"" + std::to_string(100 + line) +
                    "\",fullname=\"/p/prog.c\",line=\"" + std::to_string(placed) + "\"}"};
        }
        // Covers the first run as well as steps and continues: the program starts, prints what is
        // waiting and stops at once. A test that needs a program that keeps running, exits or
        // faults answers the command itself.
        if (command.starts_with("-exec-")) {
            std::vector<std::string> lines{"{t}^running", "*running,thread-id=\"all\""};
            // MiQuote keeps a newline inside the text from breaking the record in two.
            for (const std::string& text : programOutput) lines.push_back("@" + MiQuote(text));
            programOutput.clear();
            lines.push_back("*stopped,reason=\"end-stepping-range\"," +
                            Frame(stopFunction, stopLine) + stopExtra);
            return lines;
        }
        if (command.starts_with("-stack-list-frames"))
            return {"{t}^done,stack=[" + Frame(stopFunction, stopLine) + "]"};
        // As gdb does for aggregates when only simple values are asked for, big comes without a
        // value. The session then has to ask for it with the evaluate command below.
        if (command.starts_with("-stack-list-variables"))
            return {
                "{t}^done,variables=[{name=\"n\",arg=\"1\",type=\"int\",value=\"5\"},"
                "{name=\"sum\",type=\"int\",value=\"" +
                sumValue +
                "\"},"
                "{name=\"big\",type=\"int [100000]\"},"
                "{name=\"next\",type=\"struct node *\",value=\"0x400010\"}]"};
        // 20005 characters in all, far more than a view should be given.
        if (command == "-data-evaluate-expression \"big\"")
            return {"{t}^done,value=\"{" + std::string(20000, '1') + "...}\""};
        // A register's number is its place in this list. The empty name holds number 4, which
        // keeps fr0 at 5.
        if (command == "-data-list-register-names")
            return {"{t}^done,register-names=[\"r0\",\"r1\",\"pc\",\"sr\",\"\",\"fr0\"]"};
        if (command.starts_with("-data-list-register-values --skip-unavailable x"))
            return {"{t}^done,register-values=[{number=\"0\",value=\"" + r0 +
                    "\"},"
                    "{number=\"1\",value=\"0x1\"},{number=\"2\",value=\"0x1040\"},"
                    "{number=\"3\",value=\"0x1f1\"}]"};
        // Only the floating-point register is answered in natural format; numbers 0 to 3 come in
        // hexadecimal above. The session has to put the two answers together.
        if (command.starts_with("-data-list-register-values --skip-unavailable N"))
            return {"{t}^done,register-values=[{number=\"5\",value=\"1.5\"}]"};
        if (command.starts_with("-var-create"))
            return {
                "{t}^done,name=\"k1\",numchild=\"100000\",value=\"[100000]\",type=\"int "
                "[100000]\""};
        if (command.starts_with("-var-list-children")) {
            std::string children;
            for (int i = 0; i < DebugSession::kMaxChildren; ++i) {
                if (i > 0) children += ",";
                children += "child={name=\"k1." + std::to_string(i) + "\",exp=\"" +
                            std::to_string(i) + "\",numchild=\"0\",value=\"1\",type=\"int\"}";
            }
            // As gdb answers: numchild counts the children given.
            return {"{t}^done,numchild=\"" + std::to_string(DebugSession::kMaxChildren) +
                    "\",children=[" + children + "],has_more=\"1\""};
        }
        // The true size of the array, which the list of children above does not tell.
        if (command.starts_with("-var-info-num-children")) return {"{t}^done,numchild=\"100000\""};
        if (command.starts_with("-data-read-memory-bytes \"&table\""))
            return {
                "{t}^done,memory=[{begin=\"0x00400000\",offset=\"0x00000000\",end=\"0x00400004\","
                "contents=\"0001ff7f\"}]"};
        if (command.starts_with("-data-read-memory-bytes"))
            return {"{t}^error,msg=\"No symbol \\\"nothing\\\" in current context.\""};
        return {"{t}^done"};
    }

    bool Start(std::vector<Breakpoint> breakpoints = {}) {
        // The spaces, quotes and Japanese letter would split or damage the command if the path
        // were not quoted.
        DebugTarget target{"/tools/sh-elf-gdb", "/p/my \"odd\" プ.abs", "/p",
                           std::move(breakpoints)};
        return session.Start(target);
    }
};

TEST_F(ScriptedSession, StartsAtMainWithTheBreakpointsThatHoldCode) {
    ASSERT_TRUE(Start({Breakpoint{"/p/prog.c", 26, {}}, Breakpoint{"/p/prog.c", 24, {}},
                       Breakpoint{"/p/prog.c", 9999, {}}}))
        << pane.Text();
    // mi3 fixes the form of the answers, and -nx keeps the user's own gdb start-up files from
    // changing them.
    EXPECT_EQ(std::vector<std::string>(launcher.args.begin(), launcher.args.begin() + 3),
              (std::vector<std::string>{"--interpreter=mi3", "-nx", "-q"}));
    EXPECT_EQ(launcher.workDir, "/p");
    // The program's path reaches gdb whole, as one quoted parameter.
    EXPECT_EQ(launcher.gdb->CommandsStartingWith("-file-exec-and-symbols"),
              (std::vector<std::string>{"-file-exec-and-symbols \"/p/my \\\"odd\\\" プ.abs\""}));
    const std::vector<Breakpoint>& breakpoints = session.Snapshot().breakpoints;
    ASSERT_EQ(breakpoints.size(), 3u);
    EXPECT_EQ(breakpoints[0].state, Breakpoint::State::Set);
    // gdb moved the one on line 24 to 25: it is taken away again, not followed.
    EXPECT_EQ(breakpoints[1].state, Breakpoint::State::NoCode);
    EXPECT_EQ(launcher.gdb->CommandsStartingWith("-break-delete"),
              (std::vector<std::string>{"-break-delete 124"}));
    EXPECT_EQ(breakpoints[2].state, Breakpoint::State::NoCode);
    EXPECT_EQ(launcher.gdb->CommandsStartingWith("-exec-run").size(), 1u);
    EXPECT_EQ(session.Snapshot().phase, DebugPhase::Stopped);
    EXPECT_EQ(session.Snapshot().where.line, 20);
    // Running is true only while the program itself runs, not while it stands at a stop.
    EXPECT_FALSE(state.Running);
}

TEST_F(ScriptedSession, AStopGivesTheViewsItsPlaceVariablesAndRegistersWithTheirChanges) {
    ASSERT_TRUE(Start());
    const DebugSnapshot& first = session.Snapshot();
    ASSERT_EQ(first.variables.size(), 4u);
    EXPECT_EQ(first.variables[0].name, "n");
    EXPECT_TRUE(first.variables[0].isArgument);
    // An aggregate's summary is bounded; it and a pointer can be expanded.
    EXPECT_LE(first.variables[2].value.size(), 4100u);
    EXPECT_GT(first.variables[2].childCount, 0);
    EXPECT_GT(first.variables[3].childCount, 0);
    EXPECT_EQ(first.variables[1].childCount, 0);
    // Six names give five registers: the empty one is left out, so fr0, number 5 for gdb, is at
    // index 4 here.
    ASSERT_EQ(first.registers.size(), 5u);
    EXPECT_EQ(first.registers[3].name, "sr");
    EXPECT_EQ(first.registers[4].name, "fr0");
    EXPECT_EQ(first.registers[4].value, "1.5");

    // Of the values compared below, sum goes from 0 to 6 and r0 from 0x0 to 0x2a, while n and r1
    // keep theirs. Only the first two may be marked.
    sumValue = "6";
    r0 = "0x2a";
    stopLine = 21;
    // Two records make up one line, so the pane must not end a line where a record ends.
    programOutput = {"partial ", "line\n"};
    session.StepOver();
    const DebugSnapshot& second = session.Snapshot();
    EXPECT_EQ(second.where.line, 21);
    EXPECT_TRUE(second.variables[1].changed);
    EXPECT_FALSE(second.variables[0].changed);
    EXPECT_TRUE(second.registers[0].changed);
    EXPECT_FALSE(second.registers[1].changed);
    EXPECT_NE(pane.Text().find("partial line\n"), std::string::npos) << pane.Text();

    // In another function nothing is marked as changed.
    stopFunction = "scale";
    // The value of sum does change, from 6 to 9, but this sum belongs to scale and the earlier one
    // to main, so comparing them would mean nothing.
    sumValue = "9";
    session.StepInto();
    EXPECT_FALSE(session.Snapshot().variables[1].changed);
}

TEST_F(ScriptedSession, AHugeArrayGivesABoundedNumberOfChildren) {
    ASSERT_TRUE(Start());
    const std::vector<VariableValue> children =
        session.Children(session.Snapshot().variables[2].handle);
    // One entry more than the limit: the last tells how many were left out.
    ASSERT_EQ(children.size(), static_cast<std::size_t>(DebugSession::kMaxChildren) + 1);
    EXPECT_EQ(children[3].name, "[3]");
    EXPECT_EQ(children.back().name, "...");
    // 100000 elements less the 500 listed leaves 99500. The numchild that comes with the list
    // counts just those 500, so the total has to come from another answer.
    EXPECT_EQ(children.back().value, "（残り 99500 個は省略）");
    // The variable object is made for the expansion and taken away at the next stop.
    EXPECT_EQ(launcher.gdb->CommandsStartingWith("-var-create"),
              (std::vector<std::string>{"-var-create k1 * \"big\""}));
    session.StepOver();
    EXPECT_EQ(launcher.gdb->CommandsStartingWith("-var-delete"),
              (std::vector<std::string>{"-var-delete \"k1\""}));
}

TEST_F(ScriptedSession, MemoryAndWatchesComeBackOrSayWhyNot) {
    ASSERT_TRUE(Start());
    const MemoryBlock table = session.ReadMemory("&table", 4);
    EXPECT_EQ(table.address, 0x400000u);
    // Two hexadecimal digits make a byte: 0001ff7f reads as 00, 01, ff, 7f.
    EXPECT_EQ(table.bytes, (std::vector<std::uint8_t>{0x00, 0x01, 0xff, 0x7f}));
    EXPECT_EQ(session.ReadMemory("nothing", 4).error, "No symbol \"nothing\" in current context.");
    // A typed expression cannot become a second command.
    session.ReadMemory("x\n-gdb-exit", 4);
    EXPECT_EQ(
        launcher.gdb->CommandsStartingWith("-data-read-memory-bytes \"x\\n-gdb-exit\"").size(), 1u);
}

TEST_F(ScriptedSession, WatchExpressionsStayForTheNextSession) {
    ASSERT_TRUE(Start());
    session.AddWatch("counter * 2");
    ASSERT_EQ(session.Snapshot().watches.size(), 1u);
    // From here until the next Start launcher.gdb points to a gdb that is gone. After it, the
    // pointer names the new one, whose command list starts empty, so the count of 1 below belongs
    // to the second session alone.
    session.End();
    EXPECT_FALSE(session.Live());
    ASSERT_TRUE(Start());
    ASSERT_EQ(session.Snapshot().watches.size(), 1u);
    EXPECT_EQ(session.Snapshot().watches[0].expression, "counter * 2");
    // Asked again at the new session's first stop.
    EXPECT_EQ(
        launcher.gdb->CommandsStartingWith("-data-evaluate-expression \"counter * 2\"").size(), 1u);
}

TEST_F(ScriptedSession, TheExitStatusEndsTheSession) {
    ASSERT_TRUE(Start());
    stopExtra.clear();
    // Replaced only after Start, so the opening conversation had the usual answers. Other commands
    // still go to Answer.
    launcher.gdb->script = [this](const std::string& command) -> std::vector<std::string> {
        if (command == "-exec-continue")
            return {"{t}^running", "@\"bye\\n\"", "*stopped,reason=\"exited\",exit-code=\"07\""};
        return Answer(command);
    };
    session.Continue();
    EXPECT_FALSE(session.Live());
    EXPECT_EQ(session.Snapshot().phase, DebugPhase::Exited);
    EXPECT_EQ(session.Snapshot().exitCode, 7);
    // The program's last output has to reach the pane before the line about its end.
    EXPECT_TRUE(pane.Text().ends_with("bye\nプログラムが終了しました（終了コード 7）\n"))
        << pane.Text();
}

TEST_F(ScriptedSession, NoDebugInformationIsToldAndEndsTheSession) {
    // Has to be set before Start, which is when the breakpoint at main is asked for.
    hasDebugInformation = false;
    EXPECT_FALSE(Start());
    EXPECT_FALSE(session.Live());
    EXPECT_NE(pane.Text().find("にはデバッグ情報がありません"), std::string::npos) << pane.Text();
    EXPECT_FALSE(state.Running);
}

TEST_F(ScriptedSession, ADebuggerThatCannotStartIsTold) {
    launcher.refuse = true;
    EXPECT_FALSE(Start());
    // The launcher fails with error 2. The reason after the colon is not compared.
    EXPECT_NE(pane.Text().find("** /tools/sh-elf-gdb を起動できません: "), std::string::npos)
        << pane.Text();
}

TEST_F(ScriptedSession, ADebuggerThatDiesEndsTheSessionWithALine) {
    ASSERT_TRUE(Start());
    launcher.gdb->script = [this](const std::string& command) -> std::vector<std::string> {
        if (command == "-exec-next") {
            // The gdb dies while it answers: this command's ^running is still delivered, and the
            // read after that reports the end. The session thus loses gdb while it waits for a
            // stop.
            launcher.gdb->dead = true;
            return {"{t}^running"};
        }
        return Answer(command);
    };
    session.StepOver();
    EXPECT_FALSE(session.Live());
    EXPECT_FALSE(state.Running);
    EXPECT_TRUE(pane.Text().ends_with("** デバッガが終了しました\n")) << pane.Text();
}

TEST_F(ScriptedSession, PauseStopsTheRunningProgramAndEscEndsTheSession) {
    ASSERT_TRUE(Start());
    // A program that does not stop by itself.
    launcher.gdb->script = [this](const std::string& command) -> std::vector<std::string> {
        // With no stop record to come, each further read times out and the session keeps waiting,
        // which is when it lets events through.
        if (command == "-exec-continue") return {"{t}^running"};
        return Answer(command);
    };
    launcher.gdb->onInterrupt = {"*stopped,reason=\"signal-received\",signal-name=\"SIGINT\"," +
                                 Frame("delay", 36)};
    int calls = 0;
    events.onEvents = [&] {
        EXPECT_TRUE(session.Busy());
        EXPECT_TRUE(state.Running);
        // The first two calls pass without action, so the pause comes in the middle of a wait. The
        // count goes on past 3, so Pause is called once.
        if (++calls == 3) session.Pause();
    };
    session.Continue();
    EXPECT_EQ(session.Snapshot().phase, DebugPhase::Stopped);
    EXPECT_EQ(session.Snapshot().where.function, "delay");
    // A pause is no fault: no line for it.
    EXPECT_EQ(pane.Text().find("シグナル"), std::string::npos) << pane.Text();

    calls = 0;
    events.onEvents = [&] {
        // End is called from inside the wait that Continue is still in, so Continue has to return
        // with the session already over.
        if (++calls == 3) session.End();  // Esc while the program runs
    };
    session.Continue();
    EXPECT_FALSE(session.Live());
    // Asked of the launcher, because the gdb object goes away with the session.
    EXPECT_TRUE(launcher.killed);
    EXPECT_FALSE(state.Running);
    // No stop request may stay behind in the shared state.
    EXPECT_FALSE(state.Stop.Requested());
    EXPECT_TRUE(pane.Text().ends_with(std::string(kDebugEndedLine) + "\n")) << pane.Text();
}

TEST_F(ScriptedSession, AFaultStopsTheProgramWithALine) {
    ASSERT_TRUE(Start());
    launcher.gdb->script = [this](const std::string& command) -> std::vector<std::string> {
        if (command == "-exec-continue")
            return {"{t}^running",
                    "*stopped,reason=\"signal-received\",signal-name=\"SIGBUS\","
                    "signal-meaning=\"Bus error\"," +
                        Frame("main", 27)};
        return Answer(command);
    };
    session.Continue();
    // Unlike an exit, a fault keeps the session, so the place of the fault can be looked at.
    EXPECT_TRUE(session.Live());
    EXPECT_NE(pane.Text().find("** プログラムがシグナル SIGBUS (Bus error) で停止しました: 0x1040"),
              std::string::npos)
        << pane.Text();
}

TEST_F(ScriptedSession, BreakpointsAreToggledWithTheirOddFileNamesWhole) {
    ASSERT_TRUE(Start());
    session.ToggleBreakpoint("/p/my \"odd\" プ.c", 3);
    ASSERT_EQ(session.Snapshot().breakpoints.size(), 1u);
    EXPECT_EQ(session.Snapshot().breakpoints[0].state, Breakpoint::State::Set);
    EXPECT_EQ(
        launcher.gdb->CommandsStartingWith("-break-insert --source"),
        (std::vector<std::string>{"-break-insert --source \"/p/my \\\"odd\\\" プ.c\" --line 3"}));
    session.ToggleBreakpoint("/p/my \"odd\" プ.c", 3);
    EXPECT_TRUE(session.Snapshot().breakpoints.empty());
    EXPECT_EQ(launcher.gdb->CommandsStartingWith("-break-delete"),
              (std::vector<std::string>{"-break-delete 103"}));
}

}  // namespace
}  // namespace kobaru
