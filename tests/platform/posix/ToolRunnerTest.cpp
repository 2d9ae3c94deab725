#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/ProcessEnvironment.h"
#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/InheritanceBait.h"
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
    std::string Run(const ToolCommand& command) { return Run(command, work); }

    TempDir dir;
    ToolFolder tools;
    std::string work;
    std::vector<char> buffer;
};

}  // namespace

TEST_F(ToolRunnerTest, StartsTheToolDirectlyInTheWorkingFolder) {
    tools.Script("SHC", "record\nout compiled: ok\n");
    // A descriptor of ours without close-on-exec must not reach the tool, and
    // SIGPIPE ignored here must be back to its default there.
    const kobaru::testing::InheritanceBait bait;
    ASSERT_GE(bait.descriptor, 3);
    SetProcessVariable("SHC_LIB", "/lib folder");

    const std::string line =
        tools.Path("SHC.exe") + " \" -cpu=sh2 -code=machinecode -optimize=1 -nolist /w/main.c\"";
    const std::string text = Run(line, work);

    SetProcessVariable("SHC_LIB", "");

    EXPECT_EQ(text, "compiled: ok\n");
    const auto calls = tools.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const standin::Call& c = calls[0];
    EXPECT_EQ(c.argv, (std::vector<std::string>{
                          tools.Path("SHC.exe"),
                          " -cpu=sh2 -code=machinecode -optimize=1 -nolist /w/main.c"}));
    EXPECT_EQ(c["cwd"], work);
    EXPECT_EQ(c["sid"], c["pid"]) << "the tool leads a session of its own";
    EXPECT_EQ(c["stdin"], "pipe-open") << "stdin is a pipe that is open and never written";
    EXPECT_EQ(c["sigpipe"], "default");
    EXPECT_EQ(c["fds"], "");
    EXPECT_EQ(c["SHC_LIB"], "/lib folder");
    WaitUntilReaped(c.Pid());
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
    const std::string plain = dir.write("plain", "data");
    const Case cases[] = {
        {tools.Path("missing") + " x", work, tools.Path("missing"), ENOENT},
        {"", work, "", ENOENT},
        {" " + tools.Path("lnk"), work, "", ENOENT},  // empty program name
        {tools.Path("lnk") + " x", dir.file("no/such/folder"), tools.Path("lnk"), ENOENT},
        {dir.str() + " x", work, dir.str(), EACCES},  // a folder, not a program
        {plain, work, plain, EACCES},                 // a file that is not executable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " in " + c.workDir);
        // The line reaches the watch as the output would, so the make's pane
        // shows it.
        std::string seen;
        ToolRunWatch watch;
        watch.output = [&seen](std::string_view bytes) { seen += bytes; };
        buffer.assign(kCaptureBufferSize, 'G');
        EXPECT_EQ(RunTool(c.line, c.workDir, buffer.data(), kCaptureCapacity, watch),
                  ToolRunEnd::NotStarted);
        const std::string text(buffer.data());
        EXPECT_EQ(text, "** " + c.program + " を起動できません: " + std::strerror(c.error) + "\n");
        EXPECT_EQ(text, NotStartedLine(c.program, c.error));
        EXPECT_EQ(seen, text);
    }
    EXPECT_TRUE(tools.Calls().empty());
    // The line is cut to the capacity like any output.
    std::vector<char> small(8, 'G');
    RunTool(tools.Path("missing"), work, small.data(), 7);
    EXPECT_EQ(std::string(small.data()), "** " + tools.Path("missing").substr(0, 4));
}

TEST_F(ToolRunnerTest, ProgramPathsResolveAgainstOurFolderWithExeSupplied) {
    TempDir other;
    ToolFolder exeOnly(other.path() / "bin", {"asmsh.exe", "lnk"});
    exeOnly.Script("asmsh", "record\nout assembled\n");
    exeOnly.Script("lnk", "record\nout linked\n");
    // "asmsh" does not exist but "asmsh.exe" does; "lnk" exists as it is.
    EXPECT_EQ(Run(exeOnly.Path("asmsh") + " s.src", work), "assembled\n");
    EXPECT_EQ(Run(exeOnly.Path("lnk") + " main", work), "linked\n");
    // A name with an extension gets no ".exe".
    EXPECT_EQ(Run(exeOnly.Path("asmsh.src") + " s.src", work),
              NotStartedLine(exeOnly.Path("asmsh.src"), ENOENT));

    // A relative path is taken from our current folder, not the tool's; an
    // empty working folder leaves the tool in ours.
    const fs::path saved = fs::current_path();
    fs::current_path(exeOnly.Folder());
    const std::string inOurs = Run("./lnk main", "");
    fs::current_path(saved);
    EXPECT_EQ(inOurs, "linked\n");
    const auto calls = exeOnly.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].argv[0], "./lnk");
    EXPECT_EQ(calls[2]["cwd"], exeOnly.Folder().string());
}

// A name without "/" is looked up on PATH as execvp does, never in our
// current folder or the tool's: a project folder cannot plant a tool.
TEST_F(ToolRunnerTest, BareNamesAreLookedUpOnPathOnly) {
    TempDir planted;
    ToolFolder decoys(planted.path(), {"asmsh", "lnk.exe"});
    decoys.Script("asmsh", "record\nout planted\n");
    decoys.Script("lnk", "record\nout planted\n");
    TempDir onPath;
    ToolFolder real(onPath.path() / "bin", {"asmsh.exe"});
    const std::string savedPath = ProcessVariable("PATH").value_or("");
    const fs::path savedFolder = fs::current_path();

    // Neither our current folder nor the working folder is searched, nor an
    // empty or relative PATH entry that would name them.
    fs::current_path(planted.path());
    SetProcessVariable("PATH", ":.:bin:" + dir.file("empty"));
    const std::string planted1 = Run("asmsh s.src", planted.str());
    const std::string planted2 = Run("lnk main", planted.str());
    // A folder of PATH is: the stand-in started as "asmsh" then finds its
    // script in its current folder.
    SetProcessVariable("PATH", dir.file("empty") + ":" + real.Folder().string());
    dir.write("work/asmsh.script", "record\nout assembled from PATH\n");
    const std::string found = Run("asmsh s.src", work);
    fs::current_path(savedFolder);
    SetProcessVariable("PATH", savedPath);

    EXPECT_EQ(planted1, NotStartedLine("asmsh", ENOENT));
    EXPECT_EQ(planted2, NotStartedLine("lnk", ENOENT));
    EXPECT_FALSE(fs::exists(decoys.LogPath()));
    EXPECT_EQ(found, "assembled from PATH\n");
    const auto calls = standin::ParseCalls(TempDir::read(work + "/calls.log"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv, (std::vector<std::string>{"asmsh", "s.src"}));
}

// As Windows starts an unquoted command line: the blank-separated prefixes
// of the line's start are tried in turn until one names an existing file.
TEST_F(ToolRunnerTest, AToolFolderWithBlanksRunsItsTools) {
    TempDir base;
    ToolFolder spaced(base.path() / "sh tools" / "my bin", {"SHC.exe", "lnk"});
    spaced.Script("SHC", "record\nout compiled\n");
    spaced.Script("lnk", "record\nout linked\n");
    const std::string options = "\" -cpu=sh2 -nolist /w/main.c\"";
    // A folder named by a shorter prefix is passed over.
    fs::create_directories(base.path() / "sh tools" / "my");

    EXPECT_EQ(Run(spaced.Path("SHC.exe") + " " + options, work), "compiled\n");
    EXPECT_EQ(Run(spaced.Path("lnk") + "  main  start", work), "linked\n");
    const auto calls = spaced.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].argv,
              (std::vector<std::string>{spaced.Path("SHC.exe"), " -cpu=sh2 -nolist /w/main.c"}));
    EXPECT_EQ(calls[1].argv, (std::vector<std::string>{spaced.Path("lnk"), "main", "start"}));

    // The shortest prefix that names a file wins, as on Windows.
    ToolFolder shortName(base.path(), {"sh"});
    shortName.Script("sh", "record\nout the short one\n");
    EXPECT_EQ(Run(spaced.Path("lnk") + " main", work), "the short one\n");
    EXPECT_EQ(shortName.Calls().back().argv,
              (std::vector<std::string>{base.file("sh"), "tools/my", "bin/lnk", "main"}));

    // No prefix names a file: the line splits as before, the first word is
    // the program, and the pane says it cannot be started.
    EXPECT_EQ(Run(base.file("no such") + "/lnk x", work), NotStartedLine(base.file("no"), ENOENT));
}

// A file beside a tool folder whose name is the folder's up to its blank
// ("SH" beside "SH tools"): the make names each tool's file, which starts,
// whatever that file is; a line whose program is not known passes over a
// file we may not execute.
TEST_F(ToolRunnerTest, AKnownProgramStartsWhateverAShorterStartOfTheLineNames) {
    TempDir base;
    ToolFolder spaced(base.path() / "SH tools", {"SHC.exe", "lnk"});
    spaced.Script("SHC", "record\nout compiled\n");
    spaced.Script("lnk", "record\nout linked\n");
    const std::string compile = spaced.Path("SHC.exe") + " \" -cpu=sh2 /w/main.c\"";
    const std::string link = spaced.Path("lnk") + " main -output=/w/p";
    struct Case {
        const char* beside;  // what "SH" is
        std::string unknownLink;
    };
    const Case cases[] = {
        // An executable file runs for a line whose program is not known, as
        // on Windows.
        {"executable", "beside\n"},
        // One we may not execute is never chosen.
        {"data", "linked\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beside);
        fs::remove(base.path() / "SH");
        fs::remove(base.path() / "calls.log");
        if (std::string(c.beside) == "executable") {
            ToolFolder beside(base.path(), {"SH"});
            beside.Script("SH", "record\nout beside\n");
        } else {
            base.write("SH", "not a program");
        }
        EXPECT_EQ(Run({compile, spaced.Path("SHC.exe")}), "compiled\n");
        EXPECT_EQ(Run({link, spaced.Path("lnk")}), "linked\n");
        EXPECT_EQ(Run(link), c.unknownLink);
    }
    const auto calls = spaced.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].argv,
              (std::vector<std::string>{spaced.Path("SHC.exe"), " -cpu=sh2 /w/main.c"}));
    EXPECT_EQ(calls[1].argv,
              (std::vector<std::string>{spaced.Path("lnk"), "main", "-output=/w/p"}));

    // A known program that is missing is reported by its name, and nothing
    // else runs in its place.
    fs::remove(base.path() / "calls.log");
    fs::remove(base.path() / "SH");
    ToolFolder beside(base.path(), {"SH"});
    const std::string missing = spaced.Path("cnvs");
    EXPECT_EQ(Run({missing + " p", missing}), NotStartedLine(missing, ENOENT));
    // ".exe" is supplied as for any program named without an extension.
    ToolFolder exeOnly(base.path() / "SH tools 2", {"asmsh.exe"});
    exeOnly.Script("asmsh", "out assembled\n");
    EXPECT_EQ(Run({exeOnly.Path("asmsh") + " a.src", exeOnly.Path("asmsh")}), "assembled\n");
    EXPECT_FALSE(fs::exists(base.path() / "calls.log"));
}

TEST_F(ToolRunnerTest, CaptureStopsAtTheReadLimit) {
    struct Case {
        std::size_t capacity;
        std::size_t floodBytes;
        std::size_t minText;
        std::size_t maxText;
    };
    const Case cases[] = {
        // The make's buffer: chunks of 8,191, limit 1,040,384, at most 1,048,574.
        {kCaptureCapacity, 3000000, 1040384, 1048574},
        {kCaptureCapacity, 1040384, 1040384, 1040384},
        {kCaptureCapacity, 1040383, 1040383, 1040383},
        // A capacity below 128 reads one byte at a time: exactly capacity - 1.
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
    EXPECT_EQ(CaptureChunkSize(kCaptureCapacity), 8191u);
    EXPECT_EQ(CaptureChunkSize(127), 1u);
    EXPECT_EQ(CaptureChunkSize(0), 1u);
}

TEST_F(ToolRunnerTest, ANulByteEndsTheText) {
    tools.Script("SHC", "outraw before\\0after\nout more\n");
    EXPECT_EQ(Run(tools.Path("SHC.exe") + " x", work), "before");
}

TEST_F(ToolRunnerTest, NothingPrintedLeavesTheTextEmpty) {
    tools.Script("SHC", "record\n");
    EXPECT_EQ(Run(tools.Path("SHC.exe") + " x", work), "");
    WaitUntilReaped(tools.Calls().at(0).Pid());
}

TEST_F(ToolRunnerTest, AToolThatClosesItsOutputAndRunsOnDoesNotHoldUpTheRun) {
    // The stand-in closes its output, then runs until its stdin ends, which
    // happens only when the runner closes it after the output has ended.
    tools.Script("SHC", "record\nout before close\ncloseout\nwaitstdin\n");
    EXPECT_EQ(Run(tools.Path("SHC.exe") + " x", work), "before close\n");
    WaitUntilReaped(tools.Calls().at(0).Pid());
}

TEST_F(ToolRunnerTest, AProcessOfTheGroupReadingStdinGoesOnOnceTheToolHasEnded) {
    // The tool ends, its child keeps the output pipe open until its stdin
    // ends, which the tool's end brings: nothing will ever be written to it.
    // The orphaned child comes to us instead of init, so the test can see it
    // end and leaves nothing behind.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    tools.Script("lnk", "record\nholder\nout linker done\n");
    EXPECT_EQ(Run(tools.Path("lnk") + " main", work), "linker done\n");
    const auto calls = tools.Calls();
    ASSERT_EQ(calls.size(), 2u);
    WaitUntilReaped(calls[0].Pid());
    // Its stdin ended with the run, so the held pipe's owner ends too.
    ASSERT_EQ(calls[1]["name"], "holder-child");
    int status = 0;
    EXPECT_EQ(::waitpid(calls[1].Pid(), &status, 0), calls[1].Pid());
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

namespace {

// The orphans of a stopped tool come to this process instead of init, so a
// test can see how they ended.
class AdoptOrphans {
public:
    AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

// Whether the process has ended (it may wait to be reaped), without waiting.
bool HasEnded(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// Reaps an adopted orphan: the signal that ended it, 0 when it exited.
int ReapAdopted(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

TEST_F(ToolRunnerTest, OutputIsReportedAsItComesAndMatchesTheBuffer) {
    // The tool goes on only once the test has seen its first line: without
    // the report while it runs, it would never end.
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
    // The tool waits for a sign that only the fifth tick gives.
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
    WaitUntilReaped(tools.Calls().at(0).Pid());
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
    tools.Script("lnk", "sleep 60000\n");
    EXPECT_EQ(RunTool(tools.Path("lnk"), work, buf.data(), kCaptureCapacity, stopped),
              ToolRunEnd::Stopped);
}

TEST_F(ToolRunnerTest, StopEndsTheToolAndEverythingItStarted) {
    struct Case {
        const char* name;
        const char* script;
        int signal;  // what ends them: the polite one, or the forced one after the grace
    };
    const Case cases[] = {
        {"polite", "sleeper\nout started\nsleep 60000\nnote finished\n", SIGTERM},
        {"forced", "ignoreterm\nsleeper\nout started\nsleep 60000\nnote finished\n", SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdoptOrphans adopt;
        fs::remove(tools.LogPath());
        tools.Script("SHC", std::string("record\n") + c.script);
        StopRequest stop;
        std::string text;
        ToolRunWatch watch;
        watch.stop = &stop;
        watch.output = [&](std::string_view bytes) {
            text.append(bytes);
            if (text == "started\n") stop.Request();
        };
        buffer.assign(kCaptureBufferSize, 'G');
        EXPECT_EQ(
            RunTool(tools.Path("SHC.exe") + " x", work, buffer.data(), kCaptureCapacity, watch),
            ToolRunEnd::Stopped);
        EXPECT_STREQ(buffer.data(), "started\n");

        const auto calls = tools.Calls();
        const auto tool = Named(calls, "SHC");
        const auto grandchild = Named(calls, "sleeper");
        ASSERT_EQ(tool.size(), 1u);
        ASSERT_EQ(grandchild.size(), 1u);
        EXPECT_TRUE(Named(calls, "note").empty()) << "the tool ran to its end";
        // By the time the run returns, nothing of the group runs any more:
        // the process the tool started has ended as well, by the signal.
        EXPECT_TRUE(HasEnded(grandchild[0].Pid()));
        EXPECT_EQ(ReapAdopted(grandchild[0].Pid()), c.signal);
        // And the tool itself is no zombie: it has been reaped.
        WaitUntilReaped(tool[0].Pid());
    }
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
    // Asked from a thread of its own once every tool has printed.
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
    for (const auto& c : Named(calls, "SHC")) WaitUntilReaped(c.Pid());
}

// Output of a process the tool started is read until the pipe ends or no
// process of the tool's group runs: a child may print after the tool has
// ended. A process that left the group is not waited for.
TEST_F(ToolRunnerTest, OutputOfTheToolsGroupIsReadAfterTheToolHasEnded) {
    struct Case {
        const char* script;
        const char* child;
        std::string text;
    };
    const Case cases[] = {
        {"record\nlater go.script late line\nout tool done\n", "later-child",
         "tool done\nlate line\n"},
        {"record\nleaver go.script\nout tool done\n", "leaver-child", "tool done\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        AdoptOrphans adopt;
        fs::remove(tools.LogPath());
        fs::remove(tools.Folder() / "go.script");
        tools.Script("SHC", c.script);
        // The child goes on only once the tool has ended, a sign only a run
        // that still reads after the tool's end can give.
        ToolRunWatch watch;
        watch.tickInterval = std::chrono::milliseconds(5);
        watch.tick = [&] {
            const auto calls = Named(tools.Calls(), "SHC");
            if (!calls.empty() && HasEnded(calls[0].Pid())) tools.Script("go", "");
        };
        buffer.assign(kCaptureBufferSize, 'G');
        EXPECT_EQ(
            RunTool(tools.Path("SHC.exe") + " x", work, buffer.data(), kCaptureCapacity, watch),
            ToolRunEnd::OutputEnded);
        EXPECT_EQ(std::string(buffer.data()), c.text);

        const auto calls = tools.Calls();
        const auto tool = Named(calls, "SHC");
        const auto child = Named(calls, c.child);
        ASSERT_EQ(tool.size(), 1u);
        ASSERT_EQ(child.size(), 1u);
        WaitUntilReaped(tool[0].Pid());
        // The child that left was cut off while it still ran.
        tools.Script("go", "");
        EXPECT_EQ(ReapAdopted(child[0].Pid()), 0);
    }
}

// However our process ends, no tool of ours runs on: a tool ends with the
// thread that started it, and EndRunningTools ends the group of each that
// still runs.
TEST_F(ToolRunnerTest, NoToolOutlivesWhatStartedIt) {
    // The tool closes its output and runs on, so the run returns while it runs.
    const std::string runsOn = "record\ncloseout\nsleep 3000\nnote outlived\n";
    struct Case {
        const char* name;
        std::string script;
        std::function<void(const std::string&)> run;
    };
    const Case cases[] = {
        {"the thread that started it ends", runsOn,
         [&](const std::string& line) { std::thread([&] { Run(line); }).join(); }},
        {"EndRunningTools", "record\ncloseout\nsleeper\nsleep 3000\nnote outlived\n",
         [&](const std::string& line) {
             Run(line);
             EndRunningTools();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdoptOrphans adopt;
        fs::remove(tools.LogPath());
        tools.Script("SHC", c.script);
        c.run(tools.Path("SHC.exe") + " x");
        const auto tool = Named(tools.Calls(), "SHC");
        ASSERT_EQ(tool.size(), 1u);
        WaitUntilReaped(tool[0].Pid());
        EXPECT_TRUE(Named(tools.Calls(), "note").empty()) << "the tool ran on";
        // With the process it started in its group.
        for (const auto& sleeper : Named(tools.Calls(), "sleeper"))
            EXPECT_EQ(ReapAdopted(sleeper.Pid()), SIGKILL);
    }
}
