#include "platform/InteractiveProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"
#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/ProcessReads.h"
#include "support/TempDir.h"

using namespace kobaru;
using namespace std::chrono_literals;
using kobaru::standin::ToolFolder;
using kobaru::standin::WaitUntilReaped;
using kobaru::testing::TempDir;
using Result = InteractiveProcess::ReadResult;
namespace fs = std::filesystem;

namespace {

using standin::FloodText;
using standin::Named;

using kobaru::testing::ReadToEnd;
using kobaru::testing::ReadUntil;
constexpr auto kGiveUp = kobaru::testing::kProcessGiveUp;

class InteractiveProcessTest : public ::testing::Test {
protected:
    InteractiveProcessTest() : tools(dir.path() / "bin", {"sh-elf-gdb"}), work(dir.file("work")) {
        fs::create_directories(work);
    }

    std::string Program() const { return tools.FilePath("sh-elf-gdb"); }
    void Script(const std::string& lines) const { tools.Script("sh-elf-gdb", lines); }

    // Starts the stand-in with `lines` as its script; the test stops here
    // when it cannot.
    void Start(InteractiveProcess& process, const std::string& lines,
               const std::vector<std::string>& args = {}) {
        Script(lines);
        int error = 0;
        ASSERT_TRUE(process.Start(Program(), args, work, error)) << "errno " << error;
    }

    TempDir dir;
    ToolFolder tools;
    std::string work;
};

}  // namespace

TEST_F(InteractiveProcessTest, AConversationGoesLineByLineUntilTheProgramEnds) {
    InteractiveProcess gdb;
    Start(gdb, "err started\nout (gdb)\necho\nout bye\nexit 3\n");
    EXPECT_TRUE(gdb.Running());

    // Standard error and output come through the one pipe, in the order
    // they were written.
    std::string seen;
    ASSERT_TRUE(ReadUntil(gdb, seen, "(gdb)\n"));
    EXPECT_EQ(seen, "started\n(gdb)\n");
    EXPECT_EQ(gdb.Read(seen, 0ms), Result::Timeout) << "nothing more until it is asked";
    EXPECT_EQ(gdb.WaitForExit(0ms), std::nullopt) << "it runs";

    seen.clear();
    ASSERT_TRUE(gdb.Write("-break-insert main\n"));
    ASSERT_TRUE(ReadUntil(gdb, seen, "\n"));
    EXPECT_EQ(seen, "-break-insert main\n");
    seen.clear();
    ASSERT_TRUE(gdb.Write("-exec-run\n-exec-continue\n"));
    ASSERT_TRUE(ReadUntil(gdb, seen, "-exec-continue\n"));
    EXPECT_EQ(seen, "-exec-run\n-exec-continue\n");

    // An empty line ends the conversation and the program.
    seen.clear();
    ASSERT_TRUE(gdb.Write("\n"));
    ASSERT_TRUE(ReadToEnd(gdb, seen));
    EXPECT_EQ(seen, "bye\n");
    EXPECT_EQ(gdb.Read(seen, 0ms), Result::Ended) << "it stays ended";
    EXPECT_EQ(gdb.WaitForExit(kGiveUp), 3);
    EXPECT_FALSE(gdb.Running());
    EXPECT_EQ(gdb.WaitForExit(0ms), 3) << "asked again, after it was reaped";
}

TEST_F(InteractiveProcessTest, ProgramsThatCannotStartGiveTheErrorNumber) {
    Script("record\nout started\n");
    const std::string plain = dir.write("plain", "not a program\n");
    // A bare name is never looked up, not even in a folder of PATH.
    const std::string bareName = fs::path(Program()).filename().string();
    struct Case {
        const char* what;
        std::string program;
        std::string workDir;
        int error;
    };
    const Case cases[] = {
        {"a missing file", tools.FilePath("missing"), work, ENOENT},
        {"no name", "", work, ENOENT},
        {"a missing folder to run in", Program(), dir.file("no/such/folder"), ENOENT},
#ifdef _WIN32
        {"a file that is no program", plain, work, ENOEXEC},
#else
        // (Windows refuses a folder with ERROR_ACCESS_DENIED, Wine with
        // ERROR_INVALID_HANDLE.)
        {"a folder", dir.str(), work, EACCES},
        {"a file that is no program", plain, work, EACCES},
#endif
        {"a name found on PATH", bareName, work, ENOENT},
    };
    const std::string savedPath = ProcessVariable("PATH").value_or("");
    SetProcessVariable("PATH", tools.Folder().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractiveProcess gdb;
        int error = 0;
        EXPECT_FALSE(gdb.Start(c.program, {"--interpreter=mi"}, c.workDir, error));
        EXPECT_EQ(error, c.error);
        // Nothing runs, and everything else says so without waiting.
        EXPECT_FALSE(gdb.Running());
        std::string seen;
        EXPECT_EQ(gdb.Read(seen, kGiveUp), Result::Ended);
        EXPECT_EQ(seen, "");
        EXPECT_FALSE(gdb.Write("-gdb-exit\n"));
        EXPECT_EQ(gdb.WaitForExit(kGiveUp), std::nullopt);
        gdb.Interrupt();
        gdb.Kill();
    }
    SetProcessVariable("PATH", savedPath);
    EXPECT_TRUE(tools.Calls().empty());
}

TEST_F(InteractiveProcessTest, RunsInTheNamedFolderWithItsArgumentsOnce) {
    const std::vector<std::string> args = {"--interpreter=mi", "a b.abs", "", "say \"hi\""};
    // A relative program path is taken from our folder, not the one it runs
    // in: that one has a "bin" folder without the program.
    const std::string relative = (fs::path("bin") / fs::path(Program()).filename()).string();
    const ToolFolder decoy(fs::path(work) / "bin", {});
    struct Case {
        const char* what;
        std::string program;
        std::string workDir;
        std::string cwd;  // where it ran
    };
    const Case cases[] = {
        {"a folder named", Program(), work, work},
        {"ours", relative, "", dir.str()},
        {"a folder named, the program relative to ours", relative, work, work},
    };
    const std::string saved = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(dir.str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stand-in looks for its script beside the name it was started
        // by; on POSIX a relative one is taken from the folder it runs in.
        for (const ToolFolder* folder : std::vector<const ToolFolder*>{&tools, &decoy}) {
            fs::remove(folder->LogPath());
            folder->Script("sh-elf-gdb", "record\n");
        }
        InteractiveProcess gdb;
        int error = 0;
        ASSERT_TRUE(gdb.Start(c.program, args, c.workDir, error)) << "errno " << error;
        // One start per object.
        EXPECT_FALSE(gdb.Start(c.program, args, c.workDir, error));
        EXPECT_EQ(error, EBUSY);
        std::string seen;
        EXPECT_TRUE(ReadToEnd(gdb, seen));
        EXPECT_EQ(gdb.WaitForExit(kGiveUp), 0);

        std::vector<standin::Call> calls = tools.Calls();
        for (const standin::Call& call : decoy.Calls()) calls.push_back(call);
        ASSERT_EQ(calls.size(), 1u);
        std::vector<std::string> argv = {c.program};
        argv.insert(argv.end(), args.begin(), args.end());
        EXPECT_EQ(calls[0].argv, argv);
        EXPECT_TRUE(fs::equivalent(calls[0]["cwd"], c.cwd)) << calls[0]["cwd"];
    }
    ASSERT_TRUE(SetCurrentFolder(saved));
}

TEST_F(InteractiveProcessTest, ALargeOutputComesInPiecesOfAtMostTheAskedSize) {
    constexpr std::size_t kSize = 1000000;
    InteractiveProcess gdb;
    Start(gdb, "flood " + std::to_string(kSize) + "\n");
    std::string seen;
    std::size_t pieces = 0;
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    for (Result r; (r = gdb.Read(seen, 100ms, 4096)) != Result::Ended;) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp);
        if (r == Result::Timeout) continue;
        ++pieces;
        ASSERT_LE(seen.size(), pieces * 4096) << "a read gave more than it was asked for";
    }
    EXPECT_GE(pieces, kSize / 4096);
    EXPECT_TRUE(seen == FloodText(kSize)) << seen.size() << " bytes";
    EXPECT_EQ(gdb.WaitForExit(kGiveUp), 0);
}

// A write larger than the pipe holds waits for the program to read, while
// another thread reads what it answers.
TEST_F(InteractiveProcessTest, AWriteLargerThanThePipeArrivesWhole) {
    // Whole lines; the empty line after them ends the echo.
    const std::string text = FloodText(64 * 5000);
    InteractiveProcess gdb;
    Start(gdb, "echo\nout done\n");
    bool written = false;
    std::thread writer([&] { written = gdb.Write(text) && gdb.Write("\n"); });
    std::string seen;
    const bool ended = ReadToEnd(gdb, seen);
    writer.join();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(written);
    EXPECT_TRUE(seen == text + "done\n") << seen.size() << " bytes";
}

TEST_F(InteractiveProcessTest, InterruptReachesAProgramThatWaits) {
    InteractiveProcess gdb;
    Start(gdb, "catchint interrupted\nout ready\necho\nexit 4\n");
    std::string seen;
    ASSERT_TRUE(ReadUntil(gdb, seen, "ready\n"));
    gdb.Interrupt();
    ASSERT_TRUE(ReadUntil(gdb, seen, "interrupted\n"));
    // It goes on reading its commands.
    ASSERT_TRUE(gdb.Write("-exec-continue\n\n"));
    ASSERT_TRUE(ReadToEnd(gdb, seen));
    EXPECT_EQ(seen, "ready\ninterrupted\n-exec-continue\n");
    EXPECT_EQ(gdb.WaitForExit(kGiveUp), 4);
}

// The program and the process it started hold its output: the output ends
// only once both have ended.
TEST_F(InteractiveProcessTest, KillAndEndRunningToolsEndTheProgramWithWhatItStarted) {
    struct Case {
        const char* what;
        std::function<void(InteractiveProcess&)> end;
    };
    const Case cases[] = {
        {"Kill", [](InteractiveProcess& gdb) { gdb.Kill(); }},
        {"EndRunningTools", [](InteractiveProcess&) { EndRunningTools(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tools.LogPath());
        InteractiveProcess gdb;
        Start(gdb, "sleeper\nout ready\nsleep 60000\nnote outlived\n");
        std::string seen;
        ASSERT_TRUE(ReadUntil(gdb, seen, "ready\n"));
        c.end(gdb);
        EXPECT_TRUE(ReadToEnd(gdb, seen));
        EXPECT_EQ(seen, "ready\n");
        EXPECT_TRUE(gdb.WaitForExit(kGiveUp) != 0) << "it did not end by itself";
        EXPECT_FALSE(gdb.Running());
        EXPECT_TRUE(Named(tools.Calls(), "note").empty());
        gdb.Kill();  // after its end, harmless
    }
}

TEST_F(InteractiveProcessTest, TheDestructorLeavesNothingRunning) {
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"it runs with a process it started",
         "record\nsleeper\nout ready\nsleep 60000\nnote outlived\n"},
        {"it ended by itself, not waited for", "record\nout ready\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tools.LogPath());
        {
            InteractiveProcess gdb;
            Start(gdb, c.script);
            std::string seen;
            ASSERT_TRUE(ReadUntil(gdb, seen, "ready\n"));
        }
        // Both end, the program reaped (no zombie): else this waits until
        // the test program's time-out.
        const auto calls = tools.Calls();
        const auto program = Named(calls, "sh-elf-gdb");
        ASSERT_EQ(program.size(), 1u);
        WaitUntilReaped(program[0].Pid());
        for (const auto& sleeper : Named(calls, "sleeper")) WaitUntilReaped(sleeper.Pid());
        EXPECT_TRUE(Named(tools.Calls(), "note").empty()) << "it ran to its end";
    }
}

TEST_F(InteractiveProcessTest, AWriteAfterTheEndFailsAndLeavesUsRunning) {
    InteractiveProcess gdb;
    Start(gdb, "exit 5\n");
    std::string seen;
    ASSERT_TRUE(ReadToEnd(gdb, seen));
    EXPECT_EQ(gdb.WaitForExit(kGiveUp), 5);
    // SIGPIPE would end this test program, whose handling of it is the
    // default.
    EXPECT_FALSE(gdb.Write("-gdb-exit\n"));
    EXPECT_FALSE(gdb.Write(std::string(100000, 'x')));
    EXPECT_FALSE(gdb.Running());
}
