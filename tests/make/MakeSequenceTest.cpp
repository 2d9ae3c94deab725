#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "StandinMake.h"
#include "diag/ResultScan.h"
#include "make/CommandLines.h"
#include "make/MakeSequence.h"
#include "make/RunToolWithStatus.h"
#include "platform/CommandLineSplit.h"
#include "platform/ProcessEnvironment.h"
#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/FakeResultPane.h"
#include "support/NativePath.h"
#include "support/RecordingStatusBar.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::standin::ToolFolder;
using kobaru::testing::FakeResultPane;
using kobaru::testing::RecordingStatusBar;
using kobaru::testing::ScriptedUserPort;
using kobaru::testing::TempDir;
using kobaru::testing::UserEvent;
namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using kobaru::testing::Native;
#ifndef _WIN32
using kobaru::testing::EndsBySignal;
#endif

namespace {

class CallbackPump : public IEventPump {
public:
    void ProcessPendingEvents() override {
        ++calls;
        if (onPump) onPump(calls);
    }
    int calls = 0;
    std::function<void(int)> onPump;
};

// A tool folder of stand-ins, a project folder prj1 with the worked
// example's project, and the window's state and ports.
class MakeTest : public ::testing::Test {
protected:
    MakeTest()
        : tools(dir.path() / "SH" / "BIN"),
          prj(dir.file("prj1")),
          make(MakePorts{user, pane, status, pump, runner, [this] { return Save(); }}, state) {
        fs::create_directories(prj);
        settings.CompilerPath = tools.Path("SHC.exe");
        settings.ObjConv = true;
        project.ProjectFile = prj + Native("/prj1.prj");
        project.WorkDir = prj;
        project.SrcFiles = {prj + Native("/main.c"), prj + Native("/start.src"),
                            prj + Native("/prj1.h")};
        TMakeOptions& o = project.Options;
        o.CpuType = "sh2";
        o.ObjType = "machinecode";
        o.CmpOptim = 1;
        o.LnkSubCmd = prj + Native("/link.sub");
        o.LibFiles[0] = dir.file("SH/LIB/sh2lib.lib");
        o.LnkMapOut = true;
        for (const char* v : {"SHC_LIB", "SHC_INC", "SHC_TMP"}) saved.push_back(ProcessVariable(v));
    }
    ~MakeTest() override {
        const char* names[] = {"SHC_LIB", "SHC_INC", "SHC_TMP"};
        for (int i = 0; i < 3; ++i) SetProcessVariable(names[i], saved[i].value_or(""));
    }

    bool Save() {
        ++saves;
        if (!saveAs) return false;
        project.ProjectFile = *saveAs;
        project.WorkDir = fs::path(*saveAs).parent_path().string();
        return true;
    }

    std::string File(const std::string& name) const { return prj + Native("/") + name; }
    void Put(const std::string& name, const std::string& bytes) const {
        dir.write("prj1/" + name, bytes);
    }
    bool Exists(const std::string& name) const { return fs::exists(File(name)); }
    std::vector<Args> Argvs() const {
        std::vector<Args> all;
        for (const auto& c : tools.Calls()) all.push_back(c.argv);
        return all;
    }

    TempDir dir;
    ToolFolder tools;
    std::string prj;
    TAppSettings settings;
    TProjectData project;
    ScriptedUserPort user;
    FakeResultPane pane;
    RecordingStatusBar status;
    CallbackPump pump;
    ProcessToolRunner runner;
    MakeState state;
    std::optional<std::string> saveAs;
    int saves = 0;
    MakeSequence make;
    std::vector<std::optional<std::string>> saved;
};

}  // namespace

TEST_F(MakeTest, RunsEveryToolInOrderAndShowsTheirOutput) {
    settings.DspCmdLine = true;
    tools.Script("SHC", "record\noutput\nout main.c(3): warning W1\n");
    tools.Script("asmsh", "record\noutput\nout assembled\n");
    tools.Script("lnk", "record\noutput\nerr ** 1 unresolved\n");
    tools.Script("cnvs", "record\noutput\nout converted\n");
    pane.SetText("previous make\n");

    make.Run(settings, project);

    const ToolNames names = ToolNamesFor(settings.CompilerPath);
    const std::string compilerLine = CompilerCommandLine(settings, project, project.SrcFiles[0]);
    const std::string asmLine = AssemblerCommandLine(settings, project, project.SrcFiles[1]);
    const std::string linkLine = LinkerCommandLine(settings, project);
    const std::string convLine = ConverterCommandLine(settings, project);
    EXPECT_EQ(pane.Text(), compilerLine + "\nmain.c(3): warning W1\n\n" + asmLine +
                               "\nassembled\n\n" + linkLine + "\n** 1 unresolved\n\n" + convLine +
                               "\nconverted\n");

    const std::string out = prj + Native("/prj1");
    EXPECT_EQ(
        Argvs(),
        (std::vector<Args>{
            {names.compiler,
             " -cpu=sh2 -code=machinecode -optimize=1 -nolist " + prj + Native("/main.c")},
            {names.assembler, prj + Native("/start.src"), "-cpu=sh2"},
            {names.linker, "main", "start", "prj1", "-library=" + dir.file("SH/LIB/sh2lib.lib"),
             "-subcommand=" + prj + Native("/link.sub"), "-output=" + out, "-print=" + out},
            {names.converter, out},
        }));
    const std::string bin = tools.Folder().string();
    for (const auto& c : tools.Calls()) {
        EXPECT_EQ(c["cwd"], prj);
        EXPECT_EQ(c["SHC_LIB"], bin);
        EXPECT_EQ(c["SHC_INC"], dir.file("SH") + Native("/include"));
        EXPECT_EQ(c["SHC_TMP"], bin + Native("/TMP"));
    }
    EXPECT_TRUE(fs::is_directory(bin + Native("/TMP")));
    for (const char* made : {"main.obj", "start.obj", "prj1.abs", "prj1.map", "prj1.mot"})
        EXPECT_TRUE(Exists(made)) << made;

    // Diagnostics marked, the first selected; one beep at the very end.
    EXPECT_EQ(pane.underlined, (std::set<int>{1, 7}));
    EXPECT_EQ(pane.selectedLine, 1);
    EXPECT_EQ(user.events, (std::vector<UserEvent>{{UserEvent::Beep, "", ""}}));
    // Events are handled before each tool, and while a tool runs.
    EXPECT_GE(pump.calls, 4);
    EXPECT_EQ(pane.clears, 1);
    EXPECT_FALSE(state.Running);
    // Each tool shows the running text and clears it; then the scan's texts.
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back(kToolRunningText);
        expected.push_back("");
    }
    for (int i = 1; i <= pane.LineCount(); ++i) expected.push_back(ScanStatusText(i));
    expected.push_back("");
    EXPECT_EQ(status.activity, expected);
}

TEST_F(MakeTest, WithoutCommandLinesOnlyTheSeparatorsRemain) {
    tools.Script("SHC", "out c1\n");
    tools.Script("asmsh", "outraw a1-no-break\n");
    tools.Script("lnk", "");
    tools.Script("cnvs", "out v1\n");
    make.Run(settings, project);
    // No empty line before the first output. The assembler's output has no
    // final break, so the linker's separator only ends that line; the linker
    // printed nothing, and the converter's separator is an empty line.
    EXPECT_EQ(pane.Text(), "c1\n\na1-no-break\n\nv1\n");
    EXPECT_TRUE(pane.caretAtEnd);
}

TEST_F(MakeTest, StaleOutputsAreDeletedBeforeTheirSteps) {
    // Tools that make nothing, so whatever is left afterwards was not deleted.
    for (const char* t : {"SHC", "asmsh", "lnk", "cnvs"}) tools.Script(t, "record\n");
    project.SrcFiles = {prj + Native("/main.c"), prj + Native("/start.src"),
                        prj + Native("/prj1.h"), prj + Native("/readme")};
    for (const char* f : {"main.obj", "main.src", "start.obj", "start.src", "prj1.obj",
                          "readme.obj", "prj1.abs", "prj1.map", "prj1.mot"})
        Put(f, "stale");
    fs::create_directory(File("folder.obj"));
    project.SrcFiles.push_back(prj + Native("/folder.c"));

    make.Run(settings, project);

    for (const char* gone :
         {"main.obj", "main.src", "start.obj", "prj1.obj", "readme.obj", "prj1.abs", "prj1.mot"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // Assembler sources and the link map are never deleted, nor a folder.
    for (const char* kept : {"start.src", "prj1.map", "folder.obj"})
        EXPECT_TRUE(Exists(kept)) << kept;
}

TEST_F(MakeTest, ObjectTypeDecidesWhetherCSourcesAreAssembled) {
    struct Case {
        const char* objType;
        bool assembled;
    };
    for (const Case c : {Case{"asmcode", true}, Case{"machinecode", false}, Case{"AsmCode", false},
                         Case{"asmcode ", false}}) {
        SCOPED_TRACE(c.objType);
        TempDir other;
        ToolFolder t(other.path() / "bin");
        TMakeOptions& o = project.Options;
        o.ObjType = c.objType;
        o.AsmSubCmd = prj + Native("/a.sub");
        settings.CompilerPath = t.Path("SHC.exe");
        settings.ObjConv = false;
        project.SrcFiles = {prj + Native("/main.c")};
        t.Script("SHC", "record\noutput\nout compiled\n");
        t.Script("asmsh", "record\noutput\nout assembled\n");
        t.Script("lnk", "record\nout linked\n");
        FakeResultPane p;
        MakeState s;
        MakeSequence m(MakePorts{user, p, status, pump, runner, nullptr}, s);
        m.Run(settings, project);

        std::vector<std::string> names;
        for (const auto& call : t.Calls()) names.push_back(call["name"]);
        if (c.assembled) {
            EXPECT_EQ(names, (Args{"SHC", "asmsh", "lnk"}));
            EXPECT_EQ(t.Calls()[1].argv,
                      (Args{t.Path("asmsh"), prj + Native("/main.src"), "-cpu=sh2",
                            "-subcommand=" + prj + Native("/a.sub")}));
            EXPECT_EQ(p.Text(), "compiled\n\nassembled\n\nlinked\n");
        } else {
            EXPECT_EQ(names, (Args{"SHC", "lnk"}));
            EXPECT_EQ(p.Text(), "compiled\n\nlinked\n");
        }
        // ObjConv off: no converter, and the ".mot" file is left alone.
        fs::remove(File("main.src"));
        fs::remove(File("main.obj"));
    }
}

TEST_F(MakeTest, AHeaderOnlyProjectStillLinksAndConverts) {
    project.SrcFiles = {prj + Native("/prj1.h")};
    Put("prj1.obj", "stale");
    make.Run(settings, project);
    std::vector<std::string> names;
    for (const auto& call : tools.Calls()) names.push_back(call["name"]);
    EXPECT_EQ(names, (Args{"lnk", "cnvs"}));
    EXPECT_EQ(tools.Calls()[0].argv[1], "prj1");
    EXPECT_FALSE(Exists("prj1.obj"));
    EXPECT_EQ(user.Beeps(), 1);
}

TEST_F(MakeTest, ConverterOffLeavesTheMotFileAlone) {
    settings.ObjConv = false;
    Put("prj1.mot", "old");
    make.Run(settings, project);
    EXPECT_EQ(TempDir::read(File("prj1.mot")), "old");
    for (const auto& call : tools.Calls()) EXPECT_NE(call["name"], "cnvs");
}

TEST_F(MakeTest, NoticesWhenItCannotRun) {
    struct Case {
        std::string compiler;
        std::vector<std::string> sources;
        std::string notice;
    };
    const Case cases[] = {
        {"", {prj + Native("/main.c")}, kCompilerNotSetNotice},
        {dir.file("SH/BIN/none.exe"), {prj + Native("/main.c")}, kCompilerNotSetNotice},
        {tools.Folder().string(), {prj + Native("/main.c")}, kCompilerNotSetNotice},  // a folder
        {"", {}, kCompilerNotSetNotice},  // the list is not looked at first
        {tools.Path("SHC.exe"), {}, kNoSourcesNotice},
    };
    Put("main.obj", "stale");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compiler + " / " + std::to_string(c.sources.size()));
        ScriptedUserPort u;
        FakeResultPane p;
        p.SetText("kept\n");
        MakeState s;
        MakeSequence m(MakePorts{u, p, status, pump, runner, [this] { return Save(); }}, s);
        settings.CompilerPath = c.compiler;
        project.SrcFiles = c.sources;
        project.ProjectFile.clear();  // not even the save is asked for
        m.Run(settings, project);
        EXPECT_EQ(u.events, (std::vector<UserEvent>{{UserEvent::Beep, "", ""},
                                                    {UserEvent::Notice, c.notice, ""}}));
        EXPECT_EQ(p.Text(), "kept\n");
        EXPECT_EQ(p.clears, 0);
        EXPECT_FALSE(s.Running);
    }
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(Exists("main.obj"));
    EXPECT_TRUE(tools.Calls().empty());
}

TEST_F(MakeTest, ANeverSavedProjectIsSavedFirst) {
    project.ProjectFile.clear();
    project.WorkDir.clear();
    pane.SetText("kept\n");
    // Cancelled: nothing is cleared, deleted or run, and nothing is said.
    make.Run(settings, project);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(pane.Text(), "kept\n");
    EXPECT_TRUE(user.events.empty());
    EXPECT_TRUE(tools.Calls().empty());

    // Saved: the make goes on with the file and folder the save gave.
    saveAs = prj + Native("/saved.prj");
    make.Run(settings, project);
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(Exists("saved.abs"));
    EXPECT_TRUE(Exists("saved.mot"));
    for (const auto& c : tools.Calls()) EXPECT_EQ(c["cwd"], prj);
    EXPECT_EQ(user.Beeps(), 1);

    // A project with a file is never saved by the make.
    project.Modified = 1;
    make.Run(settings, project);
    EXPECT_EQ(saves, 2);
}

TEST_F(MakeTest, WhatRunsBetweenTwoToolsCannotChangeTheRunningMake) {
    settings.DspCmdLine = true;
    const TAppSettings original = settings;
    const TProjectData before = project;
    int nestedPresses = 0;
    pump.onPump = [&](int call) {
        if (call != 2) return;
        // While the make runs: a second press of the make button, then list
        // edits, another project and other settings.
        ++nestedPresses;
        make.Run(settings, project);
        project.SrcFiles = {prj + Native("/other.c")};
        project.ProjectFile = prj + Native("/other.prj");
        project.WorkDir = dir.str();
        project.Options.CpuType = "sh4";
        settings.CompilerPath.clear();
        settings.ObjConv = false;
        settings.DspCmdLine = false;
    };
    make.Run(settings, project);

    EXPECT_EQ(nestedPresses, 1);
    // Every tool ran with the lines of the project and settings as they were
    // when the make started.
    std::vector<Args> expected;
    for (const std::string& line :
         {CompilerCommandLine(original, before, before.SrcFiles[0]),
          AssemblerCommandLine(original, before, before.SrcFiles[1]),
          LinkerCommandLine(original, before), ConverterCommandLine(original, before)})
        expected.push_back(SplitCommandLine(line));
    EXPECT_EQ(Argvs(), expected);
    for (const auto& c : tools.Calls()) EXPECT_EQ(c["cwd"], prj);
    // The command lines stayed on (the copy's DspCmdLine), one beep, no notice.
    EXPECT_NE(pane.Text().find(LinkerCommandLine(original, before)), std::string::npos);
    EXPECT_EQ(user.events, (std::vector<UserEvent>{{UserEvent::Beep, "", ""}}));
    EXPECT_FALSE(state.Running);
}

TEST_F(MakeTest, AToolThatCannotStartLeavesItsSeparatorAndLineAndTheMakeGoesOn) {
    settings.DspCmdLine = true;
    fs::remove(tools.FilePath("asmsh"));
    tools.Script("SHC", "out c1\n");
    tools.Script("lnk", "out l1\n");
    tools.Script("cnvs", "out v1\n");
    make.Run(settings, project);
    const std::string asmLine = AssemblerCommandLine(settings, project, project.SrcFiles[1]);
    EXPECT_EQ(pane.Text(), CompilerCommandLine(settings, project, project.SrcFiles[0]) +
                               "\nc1\n\n" + asmLine + "\n" +
                               NotStartedLine(tools.Path("asmsh"), ENOENT) + "\n" +
                               LinkerCommandLine(settings, project) + "\nl1\n\n" +
                               ConverterCommandLine(settings, project) + "\nv1\n");
    EXPECT_EQ(user.Beeps(), 1);
    // That line is an error: the make did not pass.
    ASSERT_TRUE(make.Run(settings, project).has_value());
    EXPECT_EQ(status.summary.back().rfind("エラー 1　警告 0　", 0), 0u) << status.summary.back();
}

#ifndef _WIN32
// A tool that ends by a signal (a crash, a kill from outside) leaves one line
// after whatever it printed, naming it and the signal, and that line is an
// error. The make goes on, as after any tool.
TEST_F(MakeTest, AToolEndedByASignalLeavesAnErrorLine) {
    tools.Script("SHC", "out c1\n");
    tools.Script("asmsh", "out a1\n");
    EndsBySignal(tools, "lnk", "l1 without a break", "TERM");
    EndsBySignal(tools, "cnvs", "", "KILL");
    const std::optional<MakeOutcome> outcome = make.Run(settings, project);
    EXPECT_EQ(pane.Text(), "c1\n\na1\n\nl1 without a break\n" +
                               AbnormalEndLine(tools.Path("lnk"), "SIGTERM") + "\n\n" +
                               AbnormalEndLine(tools.Path("cnvs"), "SIGKILL") + "\n");
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->counts, (DiagnosticCounts{2, 0, 0}));
    EXPECT_FALSE(outcome->stopped);
    EXPECT_EQ(pane.underlined, (std::set<int>{5, 7}));
    EXPECT_EQ(status.summary.back().rfind("エラー 2　警告 0　", 0), 0u) << status.summary.back();
}
#endif

// Only a name that goes into the compiler's or the assembler's line whole is
// refused for a '"': another entry is compiled by nothing, and the make runs.
TEST_F(MakeTest, OnlyCAndAssemblerSourcesWithAQuoteAreRefused) {
    const struct {
        std::string name;
        bool refused;
    } cases[] = {
        {"notes \"v2\".txt", false},  // another kind: neither compiled nor assembled
        {"\"draft\"", false},         // no extension: another kind too
        {"x\".src", true},            // an assembler source
        {"a\"b.MAR", true},           // another, the extension in capitals
        {"x\".C", true},              // a C source, the extension in capitals
        {"y\".cpp", true},            // another
    };
    for (const auto& c : cases) {
        const std::string entry = prj + Native("/") + c.name;
        project.SrcFiles = {prj + Native("/main.c"), entry};
        user.events.clear();
        fs::remove(tools.LogPath());
        make.Run(settings, project);
        if (c.refused) {
            EXPECT_EQ(user.events,
                      (std::vector<UserEvent>{{UserEvent::Beep, "", ""},
                                              {UserEvent::Notice, QuoteInSourceNotice(entry), ""}}))
                << c.name;
            EXPECT_TRUE(tools.Calls().empty()) << c.name;
        } else {
            EXPECT_EQ(user.events, (std::vector<UserEvent>{{UserEvent::Beep, "", ""}})) << c.name;
            // The compiler for main.c, the linker, the converter.
            EXPECT_EQ(tools.Calls().size(), 3u) << c.name;
        }
    }
}

// A '"' in a source's name would end the compiler line's quotes early and
// make the rest of the name options: a make whose list holds such a name
// (a project file may) is refused before anything is saved, cleared or run.
TEST_F(MakeTest, ASourceNameWithAQuoteIsRefused) {
    const std::string bad = prj + "/x\" -subcommand=/etc/passwd \".c";
    Put("x\" -subcommand=/etc/passwd \".c", "int x;\n");
    project.SrcFiles = {prj + Native("/main.c"), bad};
    project.ProjectFile.clear();
    pane.SetText("kept\n");
    make.Run(settings, project);
    EXPECT_EQ(user.events,
              (std::vector<UserEvent>{{UserEvent::Beep, "", ""},
                                      {UserEvent::Notice, QuoteInSourceNotice(bad), ""}}));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(pane.Text(), "kept\n");
    EXPECT_TRUE(tools.Calls().empty());
    EXPECT_FALSE(state.Running);
}

TEST_F(MakeTest, AnErrorInTheSaveEndsTheMakeAndAllowsTheNext) {
    project.ProjectFile.clear();
    MakeSequence failing(MakePorts{user, pane, status, pump, runner,
                                   []() -> bool { throw std::runtime_error("cannot write"); }},
                         state);
    EXPECT_THROW(failing.Run(settings, project), std::runtime_error);
    EXPECT_FALSE(state.Running);
    EXPECT_TRUE(tools.Calls().empty());
}

TEST_F(MakeTest, AStopEndsTheRunningToolAndRunsNoFurtherStep) {
    settings.DspCmdLine = true;
    // The compiler prints, then would run for a minute and make its object.
    tools.Script("SHC", "record\nout main.c(3): error: x\nsleep 60000\noutput\n");
    for (const char* t : {"asmsh", "lnk", "cnvs"}) tools.Script(t, "record\noutput\n");
    Put("prj1.abs", "stale");
    pump.onPump = [&](int) {
        if (pane.Text().find("error: x") != std::string::npos) state.Stop.Request();
    };
    make.Run(settings, project);

    const std::string compilerLine = CompilerCommandLine(settings, project, project.SrcFiles[0]);
    EXPECT_EQ(pane.Text(), compilerLine + "\nmain.c(3): error: x\n" + kMakeStoppedLine + "\n");
    const auto calls = tools.Calls();
    ASSERT_EQ(calls.size(), 1u) << "no later tool ran";
    standin::WaitUntilReaped(calls[0].Pid());
    EXPECT_FALSE(Exists("main.obj"));
    EXPECT_TRUE(Exists("prj1.abs")) << "the link step deletes nothing either";
    // The make ends as any make does: the scan, the beep, the outcome.
    EXPECT_EQ(pane.underlined, (std::set<int>{1}));
    EXPECT_EQ(pane.selectedLine, 1);
    EXPECT_EQ(user.Beeps(), 1);
    ASSERT_EQ(status.summary.size(), 1u);
    EXPECT_EQ(status.summary[0].rfind("エラー 1　警告 0　", 0), 0u) << status.summary[0];
    EXPECT_FALSE(state.Running);

    // The next make runs whole again.
    tools.Script("SHC", "record\noutput\n");
    pump.onPump = nullptr;
    make.Run(settings, project);
    EXPECT_EQ(tools.Calls().size(), 5u);
    EXPECT_EQ(pane.Text().find(kMakeStoppedLine), std::string::npos);
}

TEST_F(MakeTest, AStopBetweenTwoToolsStartsNoOther) {
    for (const char* t : {"SHC", "asmsh", "lnk", "cnvs"}) tools.Script(t, "record\nout done\n");
    // Asked while the events are handled once the first tool's output is in
    // the pane (the events are handled while a tool runs too, and a slow
    // start may leave the first tool's record written but not its output).
    pump.onPump = [&](int) {
        if (pane.Text().find("done") != std::string::npos) state.Stop.Request();
    };
    make.Run(settings, project);
    EXPECT_EQ(tools.Calls().size(), 1u);
    EXPECT_EQ(pane.Text(), std::string("done\n") + kMakeStoppedLine + "\n");
    EXPECT_EQ(user.Beeps(), 1);
}

TEST_F(MakeTest, TheOutcomeCountsErrorsAndWarnings) {
    tools.Script("SHC",
                 "out main.c(3) : error: a\nout main.c(4) : warning: b\n"
                 "out main.c(5) : 1300 (W) c\nout main.c(6) : note: d\n");
    make.Run(settings, project);
    ASSERT_EQ(status.summary.size(), 1u);
    EXPECT_EQ(status.summary[0].rfind("エラー 1　警告 2　", 0), 0u) << status.summary[0];
}

TEST(MakeSummaryText, CountsAndDuration) {
    struct Case {
        DiagnosticCounts counts;
        long long ms;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, "エラー 0　警告 0　0.0 秒"},
        {{2, 1, 5}, 1249, "エラー 2　警告 1　1.2 秒"},
        {{0, 3, 0}, 1250, "エラー 0　警告 3　1.3 秒"},
        {{1, 0, 0}, 59949, "エラー 1　警告 0　59.9 秒"},
        {{1, 0, 0}, 59950, "エラー 1　警告 0　1 分 00 秒"},
        {{12, 345, 0}, 754000, "エラー 12　警告 345　12 分 34 秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeSummaryText(c.counts, std::chrono::milliseconds(c.ms)), c.text);
}
