// Debug sessions through the real sh-elf-gdb and its SuperH simulator, on a
// program made by our tools: breakpoints, steps, variables, registers,
// memory and the exit status, for several CPU types and byte orders; a
// program that never stops, paused and ended as Esc ends it; no debugger.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "FullCompiler.h"
#include "MakeFixture.h"
#include "debug/BreakpointFile.h"
#include "debug/DebugStart.h"
#include "support/ScopedVariable.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;

const std::string kDebugFixture = std::string(KOBARU_E2E_FIXTURES) + "/debug";

// The window's event pump: a test decides what happens while the session
// waits (the user pauses or ends it).
class ScriptedEvents : public IEventPump {
public:
    std::function<void()> onEvents;
    void ProcessPendingEvents() override {
        if (onEvents) onEvents();
    }
};

class DebugFixture : public MakeThroughToolFolder {
protected:
    ScriptedEvents scripted;
    ProcessDebuggerLauncher launcher;
    DebugSession session{DebugPorts{pane, status, scripted, launcher}, state};

    void LoadDebugProject(const std::string& cpu, bool little, const std::string& linkSub) {
        LoadAsAtStart(kDebugFixture, "debug.prj");
        fs::copy_file(std::string(KOBARU_SAMPLE_DIR) + "/crt_exit.src", File("crt_exit.src"));
        project.Options.CpuType = cpu;
        project.Options.LnkSubCmd = linkSub;
        if (little) {
            project.Options.CmpSubCmd = "little.sub";
            project.Options.AsmSubCmd = "little.sub";
        }
    }

    bool Start() {
        return StartDebugging(MakePorts{user, pane, status, scripted, runner, nullptr}, state,
                              settings, project, session);
    }

    const VariableValue* Variable(const std::string& name) const {
        for (const VariableValue& variable : session.Snapshot().variables)
            if (variable.name == name) return &variable;
        return nullptr;
    }

    std::string Register(const std::string& name) const {
        for (const RegisterValue& value : session.Snapshot().registers)
            if (value.name == name) return value.value;
        return "";
    }

    int Line() const { return session.Snapshot().where.line; }
    // The number of prog.c's first line that holds `text`.
    int LineOf(const std::string& text) const {
        const std::string source = testing::TempDir::read(File("prog.c"));
        const std::size_t at = source.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return 1 + static_cast<int>(std::count(
                       source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    std::string Function() const { return session.Snapshot().where.function; }
};

struct Variant {
    const char* cpu;
    bool little;
    const char* linkSub;
};

class EveryKindOfCpuDebugs : public DebugFixture, public ::testing::WithParamInterface<Variant> {
protected:
    void SetUp() override { KOBARU_NEED_SIMULATOR(); }
};

TEST_P(EveryKindOfCpuDebugs, BreakStepReadAndRunToTheExitStatus) {
    LoadDebugProject(GetParam().cpu, GetParam().little, GetParam().linkSub);
    // A breakpoint kept from an earlier session, at the loop's sum.
    WriteBreakpointFile(File("debug.brk"), folder,
                        {Breakpoint{File("prog.c"), LineOf("sum += table[i]"), {}}});
    ASSERT_TRUE(Start()) << pane.Text();
    EXPECT_EQ(session.Snapshot().phase, DebugPhase::Stopped);
    EXPECT_EQ(Function(), "main");
    EXPECT_EQ(fs::path(session.Snapshot().where.file).filename(), "prog.c");
    ASSERT_EQ(session.Snapshot().breakpoints.size(), 1u);
    EXPECT_EQ(session.Snapshot().breakpoints[0].state, Breakpoint::State::Set);

    session.Continue();
    ASSERT_EQ(session.Snapshot().phase, DebugPhase::Stopped) << pane.Text();
    EXPECT_EQ(session.Snapshot().stopReason, "breakpoint-hit");
    EXPECT_EQ(Line(), LineOf("sum += table[i]"));
    ASSERT_NE(Variable("sum"), nullptr);
    EXPECT_EQ(Variable("sum")->value, "0");
    ASSERT_NE(Variable("p"), nullptr);
    EXPECT_EQ(Variable("p")->value, "{x = 3, y = 4}");
    ASSERT_GT(Variable("p")->childCount, 0);
    const std::vector<VariableValue> members = session.Children(Variable("p")->handle);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1].name, "y");
    EXPECT_EQ(members[1].value, "4");

    // Away from the breakpoint, then a step over the loop's line.
    session.ToggleBreakpoint(File("prog.c"), LineOf("sum += table[i]"));
    EXPECT_TRUE(session.Snapshot().breakpoints.empty());
    session.StepOver();
    EXPECT_EQ(Line(), LineOf("for (i = 0"));
    EXPECT_EQ(Variable("sum")->value, "1");
    EXPECT_TRUE(Variable("sum")->changed);
    EXPECT_FALSE(Variable("p")->changed);
    session.StepOver();
    EXPECT_EQ(Line(), LineOf("sum += table[i]"));
    EXPECT_FALSE(Variable("sum")->changed);

    // Into scale() and out again.
    session.RunToLine(File("prog.c"), LineOf("sum = scale("));
    EXPECT_EQ(Line(), LineOf("sum = scale("));
    EXPECT_EQ(Variable("sum")->value, "10");
    session.StepInto();
    EXPECT_EQ(Function(), "scale");
    EXPECT_EQ(Line(), LineOf("int result = "));
    ASSERT_EQ(session.Snapshot().frames.size(), 2u);
    EXPECT_EQ(session.Snapshot().frames[1].place.function, "main");
    ASSERT_NE(Variable("factor"), nullptr);
    EXPECT_TRUE(Variable("factor")->isArgument);
    EXPECT_EQ(Variable("factor")->value, "3");
    session.SelectFrame(1);
    EXPECT_NE(Variable("sum"), nullptr);
    session.StepOut();
    EXPECT_EQ(Function(), "main");
    EXPECT_EQ(Line(), LineOf("sum = scale("));
    // R0 holds scale()'s result on its return.
    EXPECT_EQ(Register("r0"), "0x1e");
    EXPECT_FALSE(Register("sr").empty());
    EXPECT_FALSE(Register("pc").empty());
    const bool fpu =
        std::string(GetParam().cpu) == "sh4" || std::string(GetParam().cpu).ends_with("e");
    EXPECT_EQ(!Register("fpscr").empty(), fpu);

    const MemoryBlock memory = session.ReadMemory("&table", 16);
    ASSERT_TRUE(memory.error.empty()) << memory.error;
    ASSERT_EQ(memory.bytes.size(), 16u);
    EXPECT_EQ(memory.bytes[GetParam().little ? 4 : 7], 2);
    EXPECT_FALSE(session.ReadMemory("no_such_symbol", 4).error.empty());

    session.AddWatch("table[2] * 10");
    session.AddWatch("no_such_symbol");
    ASSERT_EQ(session.Snapshot().watches.size(), 2u);
    EXPECT_EQ(session.Snapshot().watches[0].value, "30");
    EXPECT_TRUE(session.Snapshot().watches[1].error);

    session.Continue();
    EXPECT_EQ(session.Snapshot().phase, DebugPhase::Exited);
    EXPECT_EQ(session.Snapshot().exitCode, 7);
    EXPECT_FALSE(session.Live());
    EXPECT_NE(pane.Text().find("sum 30\n"), std::string::npos) << pane.Text();
    EXPECT_TRUE(pane.Text().ends_with("プログラムが終了しました（終了コード 7）\n")) << pane.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Simulator, EveryKindOfCpuDebugs,
    ::testing::Values(Variant{"sh1", false, "link.sub"}, Variant{"sh2", false, "link.sub"},
                      Variant{"sh2e", true, "link.sub"}, Variant{"sh3", false, "board.sub"},
                      Variant{"sh4", true, "board.sub"}),
    [](const ::testing::TestParamInfo<Variant>& variant) {
        return std::string(variant.param.cpu) + (variant.param.little ? "_little" : "_big");
    });

class DebugSessionLife : public DebugFixture {
protected:
    void SetUp() override { KOBARU_NEED_SIMULATOR(); }
};

// A breakpoint on a line without code is not moved to the next one: it is
// shown as such, and the program does not stop for it.
TEST_F(DebugSessionLife, ABreakpointOnALineWithoutCodeIsShownAsSuch) {
    LoadDebugProject("sh2", false, "link.sub");
    WriteBreakpointFile(File("debug.brk"), folder,
                        {Breakpoint{File("prog.c"), LineOf("int i;") + 1, {}},
                         Breakpoint{File("prog.c"), 9999, {}}});
    ASSERT_TRUE(Start()) << pane.Text();
    ASSERT_EQ(session.Snapshot().breakpoints.size(), 2u);
    EXPECT_EQ(session.Snapshot().breakpoints[0].state, Breakpoint::State::NoCode);
    EXPECT_EQ(session.Snapshot().breakpoints[1].state, Breakpoint::State::NoCode);
    session.Continue();
    EXPECT_EQ(session.Snapshot().phase, DebugPhase::Exited);
}

// A list that leads back to itself opens as deep as one goes; an array of
// 100,000 elements opens with a bounded number of them, and its value in a
// watch is cut by gdb's print limit.
TEST_F(DebugSessionLife, RecursiveStructuresAndHugeArraysStayBounded) {
    LoadDebugProject("sh2", false, "link.sub");
    ASSERT_TRUE(Start()) << pane.Text();
    session.RunToLine(File("prog.c"), LineOf("sum = scale("));
    ASSERT_NE(Variable("r"), nullptr);
    std::string handle = Variable("r")->handle;
    // A pointer to a structure opens into the structure's members.
    for (int depth = 0; depth < 5; ++depth) {
        SCOPED_TRACE(depth);
        const std::vector<VariableValue> members = session.Children(handle);
        ASSERT_EQ(members.size(), 2u);
        EXPECT_EQ(members[0].value, "1");
        ASSERT_EQ(members[1].name, "next");
        handle = members[1].handle;
        ASSERT_FALSE(handle.empty());
    }
    ASSERT_NE(Variable("all"), nullptr);
    const std::vector<VariableValue> array = session.Children(Variable("all")->handle);
    ASSERT_EQ(array.size(), 1u);
    const std::vector<VariableValue> elements = session.Children(array[0].handle);
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(DebugSession::kMaxChildren) + 1);
    EXPECT_EQ(elements[0].name, "[0]");
    EXPECT_EQ(elements.back().value, "（残り 99500 個は省略）");
    // gdb reads no value larger than its limit: the watch says so.
    session.AddWatch("big");
    session.AddWatch("big[99999] + table[3]");
    ASSERT_EQ(session.Snapshot().watches.size(), 2u);
    EXPECT_TRUE(session.Snapshot().watches[0].error);
    EXPECT_NE(session.Snapshot().watches[0].value.find("max-value-size"), std::string::npos)
        << session.Snapshot().watches[0].value;
    EXPECT_EQ(session.Snapshot().watches[1].value, "4");
    session.End();
    EXPECT_FALSE(session.Live());
}

// The SH-4 sample never returns: a pause shows where it runs, Esc ends it.
TEST_F(DebugSessionLife, AProgramThatNeverStopsIsPausedAndEndedByEsc) {
    LoadAsAtStart(KOBARU_SAMPLE_DIR, "sample.prj");
    ASSERT_TRUE(Start()) << pane.Text();
    int calls = 0;
    scripted.onEvents = [&] {
        if (++calls == 20) session.Pause();
    };
    session.Continue();
    ASSERT_EQ(session.Snapshot().phase, DebugPhase::Stopped) << pane.Text();
    EXPECT_EQ(session.Snapshot().stopReason, "signal-received");
    EXPECT_FALSE(session.Snapshot().frames.empty());
    // Linked in P1: the program counter keeps its address there.
    EXPECT_TRUE(Register("pc").starts_with("0x8c01")) << Register("pc");

    calls = 0;
    scripted.onEvents = [&] {
        if (++calls == 20) state.Stop.Request();  // what Esc does while it runs
    };
    session.Continue();
    EXPECT_FALSE(session.Live());
    EXPECT_EQ(session.Snapshot().phase, DebugPhase::Idle);
    EXPECT_TRUE(pane.Text().ends_with(std::string(kDebugEndedLine) + "\n")) << pane.Text();
}

TEST_F(DebugSessionLife, AMissingDebuggerSaysWhichCommandBuildsIt) {
    LoadDebugProject("sh2", false, "link.sub");
    const testing::ScopedVariable noDebugger{"KOBARU_SH_GDB", "/nonexistent/sh-elf-gdb"};
    EXPECT_FALSE(Start());
    EXPECT_FALSE(session.Live());
    EXPECT_TRUE(pane.Text().ends_with(MissingSimulatorLine(kSimulatorDebugger) + "\n"))
        << pane.Text();
}

}  // namespace
}  // namespace kobaru
