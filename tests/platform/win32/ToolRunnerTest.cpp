// The tool runner on Windows: the stand-in built for Windows, started through
// CreateProcessW with the command line as the make built it.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/ProcessEnvironment.h"
#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::standin::ToolFolder;
using kobaru::standin::WaitUntilReaped;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

using standin::FloodText;
using standin::Named;

class ToolRunnerTest : public ::testing::Test {
protected:
    ToolRunnerTest() : tools(dir.path() / "bin"), work(dir.file("work")) {
        fs::create_directories(work);
    }

    // Runs with the make's buffer, pre-filled so an untouched buffer shows.
    std::string Run(const ToolCommand& command, const std::string& workDir) {
        buffer.assign(kCaptureBufferSize, 'G');
        RunTool(command, workDir, buffer.data(), kCaptureCapacity);
        return std::string(buffer.data());
    }

    TempDir dir;
    ToolFolder tools;
    std::string work;
    std::vector<char> buffer;
};

// Whether the process has ended, without waiting; an id no process has any
// more counts as ended.
bool HasEnded(DWORD pid) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return true;
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

}  // namespace

TEST_F(ToolRunnerTest, TheCommandLineReachesTheToolAsItIsInTheWorkingFolder) {
    tools.Script("SHC", "record\nout compiled: ok\n");
    SetProcessVariable("SHC_LIB", "C:\\lib folder");
    const std::string line = tools.Path("SHC.exe") +
                             " \" -cpu=sh2 -code=machinecode -optimize=1 -nolist C:\\w\\main.c\"";
    const std::string text = Run(line, work);
    SetProcessVariable("SHC_LIB", "");

    EXPECT_EQ(text, "compiled: ok\n");
    const auto calls = tools.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const standin::Call& c = calls[0];
    EXPECT_EQ(c["cmdline"], line) << "one text, exactly as the make built it";
    EXPECT_EQ(c.argv, (std::vector<std::string>{
                          tools.Path("SHC.exe"),
                          " -cpu=sh2 -code=machinecode -optimize=1 -nolist C:\\w\\main.c"}));
    EXPECT_EQ(c["cwd"], work);
    EXPECT_EQ(c["stdin"], "pipe-open") << "stdin is a pipe that is open and never written";
    EXPECT_EQ(c["SHC_LIB"], "C:\\lib folder");
}

TEST_F(ToolRunnerTest, StdoutAndStderrArriveAsOneStreamInOrder) {
    tools.Script("asmsh", "alternate 3\nerr last\n");
    EXPECT_EQ(Run(tools.Path("asmsh") + " a.src -cpu=sh2", work),
              "out 0\nerr 0\nout 1\nerr 1\nout 2\nerr 2\nlast\n");
}

TEST_F(ToolRunnerTest, ProgramsThatCannotStartGiveOneStarLine) {
    tools.Script("lnk", "out should not run\n");
    struct Case {
        std::string line;
        std::string workDir;
        std::string program;  // as the line names it
        int error;
    };
    const std::string data = dir.write("data.exe", "not a program");
    const Case cases[] = {
        {tools.Path("missing") + " x", work, tools.Path("missing"), ENOENT},
        {"", work, "", ENOENT},
        {" " + tools.Path("lnk"), work, "", ENOENT},  // empty program name
        {tools.Path("lnk") + " x", dir.file("no\\such\\folder"), tools.Path("lnk"), ENOENT},
        {data + " x", work, data, ENOEXEC},  // a file that is no program
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " in " + c.workDir);
        std::string seen;
        ToolRunWatch watch;
        watch.output = [&seen](std::string_view bytes) { seen += bytes; };
        buffer.assign(kCaptureBufferSize, 'G');
        EXPECT_EQ(RunTool(c.line, c.workDir, buffer.data(), kCaptureCapacity, watch),
                  ToolRunEnd::NotStarted);
        const std::string text(buffer.data());
        EXPECT_EQ(text, "** " + c.program + " を起動できません: " + std::strerror(c.error) + "\n");
        EXPECT_EQ(seen, text);
    }
    EXPECT_TRUE(tools.Calls().empty());
}

// As CreateProcess: ".exe" is supplied to a name without extension, a name
// with one is taken as it is, and a relative path is taken from our folder.
TEST_F(ToolRunnerTest, ExeIsSuppliedAndRelativePathsResolveAgainstOurFolder) {
    tools.Script("asmsh", "record\nout assembled\n");
    EXPECT_EQ(Run(tools.Path("asmsh") + " s.src", work), "assembled\n");
    EXPECT_EQ(Run(tools.Path("asmsh.src") + " s.src", work),
              NotStartedLine(tools.Path("asmsh.src"), ENOENT));

    const fs::path saved = fs::current_path();
    fs::current_path(tools.Folder());
    const std::string inOurs = Run(".\\asmsh s.src", "");
    fs::current_path(saved);
    EXPECT_EQ(inOurs, "assembled\n");
    const auto calls = tools.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].argv[0], ".\\asmsh");
    EXPECT_EQ(calls[1]["cwd"], tools.Folder().string());
}

// A bare name is looked up on PATH, never in our current folder or the
// tool's: a project folder cannot plant a tool.
TEST_F(ToolRunnerTest, BareNamesAreLookedUpOnPathOnly) {
    TempDir planted;
    ToolFolder decoys(planted.path(), {"asmsh.exe"});
    decoys.Script("asmsh", "record\nout planted\n");
    TempDir onPath;
    ToolFolder real(onPath.path() / "bin", {"asmsh.exe"});
    const std::string savedPath = ProcessVariable("PATH").value_or("");
    const fs::path savedFolder = fs::current_path();

    fs::current_path(planted.path());
    SetProcessVariable("PATH", ";.;bin;" + dir.file("empty"));
    const std::string plantedText = Run("asmsh s.src", planted.str());
    SetProcessVariable("PATH", dir.file("empty") + ";" + real.Folder().string());
    dir.write("work\\asmsh.script", "record\nout assembled from PATH\n");
    const std::string found = Run("asmsh s.src", work);
    fs::current_path(savedFolder);
    SetProcessVariable("PATH", savedPath);

    EXPECT_EQ(plantedText, NotStartedLine("asmsh", ENOENT));
    EXPECT_FALSE(fs::exists(decoys.LogPath()));
    EXPECT_EQ(found, "assembled from PATH\n");
    const auto calls = standin::ParseCalls(TempDir::read(work + "\\calls.log"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv, (std::vector<std::string>{"asmsh", "s.src"}));
}

// As Windows starts an unquoted command line: the blank-separated prefixes
// of the line's start are tried in turn until one names an existing file.
TEST_F(ToolRunnerTest, AToolFolderWithBlanksRunsItsTools) {
    TempDir base;
    ToolFolder spaced(base.path() / "sh tools" / "my bin", {"SHC.exe", "lnk.exe"});
    spaced.Script("SHC", "record\nout compiled\n");
    spaced.Script("lnk", "record\nout linked\n");
    const std::string options = "\" -cpu=sh2 -nolist C:\\w\\main.c\"";
    fs::create_directories(base.path() / "sh tools" / "my");

    EXPECT_EQ(Run(spaced.Path("SHC.exe") + " " + options, work), "compiled\n");
    EXPECT_EQ(Run(spaced.Path("lnk") + "  main  start", work), "linked\n");
    const auto calls = spaced.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1]["cmdline"], spaced.Path("lnk") + "  main  start");
    // The tool's C runtime splits the unquoted line at every blank.
    EXPECT_EQ(calls[1].argv, (std::vector<std::string>{base.file("sh"), "tools\\my", "bin\\lnk",
                                                       "main", "start"}));

    // The shortest prefix that names a file wins, as on Windows.
    ToolFolder shortName(base.path(), {"sh.exe"});
    shortName.Script("sh", "record\nout the short one\n");
    EXPECT_EQ(Run(spaced.Path("lnk") + " main", work), "the short one\n");

    // No prefix names a file: the first word is the program, which cannot
    // be started.
    EXPECT_EQ(Run(base.file("no such") + "\\lnk x", work), NotStartedLine(base.file("no"), ENOENT));
}

// The make names each tool's file, which starts whatever a shorter start of
// the line names ("SH.exe" beside the folder "SH tools").
TEST_F(ToolRunnerTest, AKnownProgramStartsWhateverAShorterStartOfTheLineNames) {
    TempDir base;
    ToolFolder spaced(base.path() / "SH tools", {"SHC.exe", "lnk"});
    spaced.Script("SHC", "record\nout compiled\n");
    spaced.Script("lnk", "record\nout linked\n");
    ToolFolder beside(base.path(), {"SH"});
    beside.Script("SH", "record\nout beside\n");
    const std::string link = spaced.Path("lnk") + " main";
    // Not known, the program is found as Windows finds it.
    EXPECT_EQ(Run(link, work), "beside\n");
    EXPECT_EQ(Run({link, spaced.Path("lnk")}, work), "linked\n");
    EXPECT_EQ(Run({spaced.Path("SHC.exe") + " \" -cpu=sh2\"", spaced.Path("SHC.exe")}, work),
              "compiled\n");
    EXPECT_EQ(spaced.Calls().size(), 2u);
    // A known program that is missing is reported by its name, and nothing
    // else runs in its place.
    const std::string missing = spaced.Path("cnvs");
    EXPECT_EQ(Run({missing + " p", missing}, work), NotStartedLine(missing, ENOENT));
    EXPECT_EQ(beside.Calls().size(), 1u);
}

TEST_F(ToolRunnerTest, CaptureStopsAtTheReadLimit) {
    struct Case {
        std::size_t capacity;
        std::size_t floodBytes;
        std::size_t minText;
        std::size_t maxText;
    };
    const Case cases[] = {
        {kCaptureCapacity, 3000000, 1040384, 1048574},
        {kCaptureCapacity, 1040384, 1040384, 1040384},
        {kCaptureCapacity, 1040383, 1040383, 1040383},
        {100, 5000, 99, 99},
        {1280, 5000, 1270, 1279},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " / " + std::to_string(c.floodBytes));
        tools.Script("cnvs", "record\nflood " + std::to_string(c.floodBytes) + "\n");
        std::vector<char> buf(c.capacity + 1, 'G');
        RunTool(tools.Path("cnvs") + " p", work, buf.data(), c.capacity);
        const std::size_t len = std::strlen(buf.data());
        EXPECT_GE(len, c.minText);
        EXPECT_LE(len, c.maxText);
        EXPECT_EQ(std::string(buf.data(), len), FloodText(len));
        // A tool stopped at the limit meets a closed pipe and ends.
        WaitUntilReaped(tools.Calls().back().Pid());
    }
}

TEST_F(ToolRunnerTest, ANulByteEndsTheTextAndNothingPrintedLeavesItEmpty) {
    tools.Script("SHC", "outraw before\\0after\nout more\n");
    EXPECT_EQ(Run(tools.Path("SHC.exe") + " x", work), "before");
    tools.Script("SHC", "record\n");
    EXPECT_EQ(Run(tools.Path("SHC.exe") + " x", work), "");
}

TEST_F(ToolRunnerTest, AToolThatClosesItsOutputAndRunsOnDoesNotHoldUpTheRun) {
    // It runs until its stdin ends, which happens only when the runner closes
    // it after the output has ended.
    tools.Script("SHC", "record\nout before close\ncloseout\nwaitstdin\n");
    EXPECT_EQ(Run(tools.Path("SHC.exe") + " x", work), "before close\n");
    WaitUntilReaped(tools.Calls().at(0).Pid());
}

TEST_F(ToolRunnerTest, AProcessLeftHoldingThePipeDoesNotHoldUpTheRun) {
    // The tool ends; its child keeps the output pipe open until its stdin
    // ends, which only the runner's return brings.
    tools.Script("lnk", "record\nholder\nout linker done\n");
    EXPECT_EQ(Run(tools.Path("lnk") + " main", work), "linker done\n");
    const auto calls = tools.Calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[1]["name"], "holder-child");
    WaitUntilReaped(calls[1].Pid());
}

TEST_F(ToolRunnerTest, OutputIsReportedAsItComesAndMatchesTheBuffer) {
    // The tool goes on only once the test has seen its first line.
    tools.Script("SHC", "out first line\nwaitfile go.script\nout second line\n");
    std::vector<std::string> pieces;
    ToolRunWatch watch;
    watch.output = [&](std::string_view bytes) {
        pieces.emplace_back(bytes);
        if (pieces.size() == 1) tools.Script("go", "");
    };
    buffer.assign(kCaptureBufferSize, 'G');
    EXPECT_EQ(RunTool(tools.Path("SHC.exe") + " x", work, buffer.data(), kCaptureCapacity, watch),
              ToolRunEnd::OutputEnded);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces.front(), "first line\n");
    std::string joined;
    for (const auto& p : pieces) joined += p;
    EXPECT_EQ(joined, "first line\nsecond line\n");
    EXPECT_EQ(std::string(buffer.data()), joined);
}

TEST_F(ToolRunnerTest, TimePassingIsReportedWhileTheToolRuns) {
    tools.Script("SHC", "record\nwaitfile go.script\nout done\n");
    int ticks = 0;
    ToolRunWatch watch;
    watch.tick = [&] {
        if (++ticks == 5) tools.Script("go", "");
    };
    watch.tickInterval = std::chrono::milliseconds(5);
    buffer.assign(kCaptureBufferSize, 'G');
    RunTool(tools.Path("SHC.exe") + " x", work, buffer.data(), kCaptureCapacity, watch);
    EXPECT_GE(ticks, 5);
    EXPECT_STREQ(buffer.data(), "done\n");
}

TEST_F(ToolRunnerTest, ReportsWhyTheRunEnded) {
    tools.Script("SHC", "out fine\n");
    tools.Script("cnvs", "flood 2000000\n");
    std::vector<char> buf(kCaptureBufferSize);
    const ToolRunWatch none;
    EXPECT_EQ(RunTool(tools.Path("SHC.exe"), work, buf.data(), kCaptureCapacity, none),
              ToolRunEnd::OutputEnded);
    EXPECT_EQ(RunTool(tools.Path("cnvs"), work, buf.data(), kCaptureCapacity, none),
              ToolRunEnd::LimitReached);
    EXPECT_EQ(RunTool(tools.Path("missing"), work, buf.data(), kCaptureCapacity, none),
              ToolRunEnd::NotStarted);
    // A stop asked for before the start still lets nothing run on.
    StopRequest stop;
    stop.Request();
    ToolRunWatch stopped;
    stopped.stop = &stop;
    tools.Script("lnk", "record\nsleep 60000\n");
    EXPECT_EQ(RunTool(tools.Path("lnk"), work, buf.data(), kCaptureCapacity, stopped),
              ToolRunEnd::Stopped);
    const auto calls = tools.Calls();
    for (const auto& c : calls) EXPECT_TRUE(HasEnded(c.Pid()));
}

TEST_F(ToolRunnerTest, StopEndsTheToolAndEverythingItStarted) {
    tools.Script("SHC", "record\nsleeper\nout started\nsleep 60000\nnote finished\n");
    StopRequest stop;
    std::string text;
    ToolRunWatch watch;
    watch.stop = &stop;
    watch.output = [&](std::string_view bytes) {
        text.append(bytes);
        if (text == "started\n") stop.Request();
    };
    buffer.assign(kCaptureBufferSize, 'G');
    EXPECT_EQ(RunTool(tools.Path("SHC.exe") + " x", work, buffer.data(), kCaptureCapacity, watch),
              ToolRunEnd::Stopped);
    EXPECT_STREQ(buffer.data(), "started\n");

    const auto calls = tools.Calls();
    const auto tool = Named(calls, "SHC");
    const auto grandchild = Named(calls, "sleeper");
    ASSERT_EQ(tool.size(), 1u);
    ASSERT_EQ(grandchild.size(), 1u);
    EXPECT_TRUE(Named(calls, "note").empty()) << "the tool ran to its end";
    // By the time the run returns, nothing the tool started runs any more.
    EXPECT_TRUE(HasEnded(tool[0].Pid()));
    EXPECT_TRUE(HasEnded(grandchild[0].Pid()));
}

TEST_F(ToolRunnerTest, OneStopReachesEveryToolRunningAtOnce) {
    tools.Script("SHC", "record\nout started\nsleep 60000\nnote finished\n");
    StopRequest stop;
    std::atomic<int> started{0};
    constexpr int kTools = 3;
    std::vector<ToolRunEnd> ends(kTools, ToolRunEnd::OutputEnded);
    std::vector<std::thread> threads;
    for (int i = 0; i < kTools; ++i) {
        threads.emplace_back([&, i] {
            std::vector<char> buf(4096);
            ToolRunWatch watch;
            watch.stop = &stop;
            watch.output = [&](std::string_view) { ++started; };
            ends[static_cast<std::size_t>(i)] =
                RunTool(tools.Path("SHC.exe") + " x", work, buf.data(), buf.size() - 1, watch);
        });
    }
    std::thread requester([&] {
        while (started.load() < kTools) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stop.Request();
    });
    requester.join();
    for (auto& t : threads) t.join();
    for (ToolRunEnd end : ends) EXPECT_EQ(end, ToolRunEnd::Stopped);
    const auto calls = tools.Calls();
    EXPECT_EQ(Named(calls, "SHC").size(), std::size_t(kTools));
    EXPECT_TRUE(Named(calls, "note").empty());
    for (const auto& c : Named(calls, "SHC")) EXPECT_TRUE(HasEnded(c.Pid()));
}

// Output of a process the tool started is read until the pipe ends or no
// process of the tool's job runs: a child may print after the tool has ended.
TEST_F(ToolRunnerTest, OutputOfTheToolsJobIsReadAfterTheToolHasEnded) {
    tools.Script("SHC", "record\nlater go.script late line\nout tool done\n");
    // The child goes on only once the tool has ended, a sign only a run that
    // still reads after the tool's end can give.
    ToolRunWatch watch;
    watch.tickInterval = std::chrono::milliseconds(5);
    watch.tick = [&] {
        const auto calls = Named(tools.Calls(), "SHC");
        if (!calls.empty() && HasEnded(calls[0].Pid())) tools.Script("go", "");
    };
    buffer.assign(kCaptureBufferSize, 'G');
    EXPECT_EQ(RunTool(tools.Path("SHC.exe") + " x", work, buffer.data(), kCaptureCapacity, watch),
              ToolRunEnd::OutputEnded);
    EXPECT_EQ(std::string(buffer.data()), "tool done\nlate line\n");
    const auto child = Named(tools.Calls(), "later-child");
    ASSERT_EQ(child.size(), 1u);
    WaitUntilReaped(child[0].Pid());
}
