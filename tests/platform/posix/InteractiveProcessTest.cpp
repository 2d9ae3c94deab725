#include "platform/InteractiveProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "standin/StandinCalls.h"
#include "support/InheritanceBait.h"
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

using kobaru::testing::ReadToEnd;
using kobaru::testing::ReadUntil;
constexpr auto kGiveUp = kobaru::testing::kProcessGiveUp;

class PosixInteractiveProcessTest : public ::testing::Test {
protected:
    PosixInteractiveProcessTest() : tools(dir.path() / "bin", {"sh-elf-gdb"}) {}

    void Start(InteractiveProcess& process, const std::string& lines) {
        tools.Script("sh-elf-gdb", lines);
        int error = 0;
        ASSERT_TRUE(process.Start(tools.Path("sh-elf-gdb"), {"--interpreter=mi"}, dir.str(), error))
            << "errno " << error;
    }

    // The one record of the program's start, once `ready` has come.
    standin::Call Record() const {
        for (const auto& c : tools.Calls())
            if (c["name"] == "sh-elf-gdb") return c;
        return {};
    }
    std::optional<pid_t> Sleeper() const {
        for (const auto& c : tools.Calls())
            if (c["name"] == "sleeper") return c.Pid();
        return std::nullopt;
    }

    TempDir dir;
    ToolFolder tools;
};

// The orphans of the program come to this process instead of init, so a
// test can see how they ended.
class AdoptOrphans {
public:
    AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

// Reaps an adopted orphan: the signal that ended it, 0 when it exited.
int ReapAdopted(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

std::atomic<int> g_sigpipes{0};
void CountSigpipe(int) { ++g_sigpipes; }

}  // namespace

TEST_F(PosixInteractiveProcessTest, LeadsASessionOfItsOwnWithOnlyItsPipes) {
    // A descriptor of ours without close-on-exec must not reach it, and
    // SIGPIPE ignored here must be back to its default there.
    const kobaru::testing::InheritanceBait bait;
    ASSERT_GE(bait.descriptor, 3);
    InteractiveProcess gdb;
    Start(gdb, "record\nout ready\necho\n");

    std::string seen;
    ASSERT_TRUE(ReadUntil(gdb, seen, "ready\n"));
    const standin::Call c = Record();
    EXPECT_EQ(c["sid"], c["pid"]) << "it leads a session, so a process group, of its own";
    EXPECT_EQ(c["stdin"], "pipe-open");
    EXPECT_EQ(c["sigpipe"], "default");
    EXPECT_EQ(c["fds"], "");
}

// SIGINT goes to the program alone (it passes it on as it sees fit); Kill
// ends its whole group.
TEST_F(PosixInteractiveProcessTest, InterruptReachesTheProgramAloneAndKillItsWholeGroup) {
    AdoptOrphans adopt;
    InteractiveProcess gdb;
    // The sleeper keeps SIGINT's default meaning: it would end by it.
    Start(gdb, "record\nsleeper\ncatchint interrupted\nout ready\nsleep 60000\n");
    std::string seen;
    ASSERT_TRUE(ReadUntil(gdb, seen, "ready\n"));
    const std::optional<pid_t> sleeper = Sleeper();
    ASSERT_TRUE(sleeper);
    gdb.Interrupt();
    ASSERT_TRUE(ReadUntil(gdb, seen, "interrupted\n"));
    EXPECT_TRUE(gdb.Running());

    gdb.Kill();
    ASSERT_TRUE(ReadToEnd(gdb, seen));
    EXPECT_EQ(gdb.WaitForExit(kGiveUp), std::nullopt);
    EXPECT_EQ(ReapAdopted(*sleeper), SIGKILL) << "SIGINT did not reach it, SIGKILL did";
}

TEST_F(PosixInteractiveProcessTest, AProgramThatDoesNotHandleSigintEndsByIt) {
    InteractiveProcess gdb;
    Start(gdb, "out ready\necho\nexit 4\n");
    std::string seen;
    ASSERT_TRUE(ReadUntil(gdb, seen, "ready\n"));
    gdb.Interrupt();
    ASSERT_TRUE(ReadToEnd(gdb, seen));
    EXPECT_EQ(seen, "ready\n");
    EXPECT_EQ(gdb.WaitForExit(kGiveUp), std::nullopt) << "it did not end by itself";
    EXPECT_FALSE(gdb.Running());
}

// A program that ended with a process of its group still running is not
// reaped by WaitForExit, so the group's number stays ours and the
// destructor still ends what is left of it.
TEST_F(PosixInteractiveProcessTest, WhatTheProgramLeftInItsGroupEndsWithTheObject) {
    AdoptOrphans adopt;
    std::optional<pid_t> sleeper;
    pid_t program = 0;
    {
        InteractiveProcess gdb;
        Start(gdb, "record\nsleeper\ncloseout\nexit 2\n");
        std::string seen;
        // The sleeper holds the output open after the program's end.
        EXPECT_EQ(gdb.WaitForExit(kGiveUp), 2);
        EXPECT_FALSE(gdb.Running());
        sleeper = Sleeper();
        program = Record().Pid();
        ASSERT_TRUE(sleeper);
        EXPECT_EQ(gdb.Read(seen, 0ms), Result::Timeout);
    }
    EXPECT_EQ(ReapAdopted(*sleeper), SIGKILL);
    WaitUntilReaped(program);
}

TEST_F(PosixInteractiveProcessTest, AWriteToAnEndedProgramRaisesNoSignal) {
    struct sigaction counting {
    }, previous{};
    counting.sa_handler = CountSigpipe;
    sigemptyset(&counting.sa_mask);
    ::sigaction(SIGPIPE, &counting, &previous);
    InteractiveProcess gdb;
    Start(gdb, "exit 0\n");
    std::string seen;
    ASSERT_TRUE(ReadToEnd(gdb, seen));
    ASSERT_EQ(gdb.WaitForExit(kGiveUp), 0);

    g_sigpipes = 0;
    EXPECT_FALSE(gdb.Write("-gdb-exit\n"));
    sigset_t mask, pending;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    ::sigpending(&pending);
    EXPECT_EQ(g_sigpipes.load(), 0);
    EXPECT_FALSE(sigismember(&mask, SIGPIPE)) << "the signal mask is as it was";
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));

    // A SIGPIPE that was waiting before, held back by the caller, is still
    // waiting after: it was not the write's.
    sigset_t pipeOnly, saved;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeOnly, &saved);
    ::pthread_kill(::pthread_self(), SIGPIPE);
    EXPECT_FALSE(gdb.Write("-gdb-exit\n"));
    ::sigpending(&pending);
    EXPECT_TRUE(sigismember(&pending, SIGPIPE));
    ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);  // delivers it
    EXPECT_EQ(g_sigpipes.load(), 1);
    ::sigaction(SIGPIPE, &previous, nullptr);
}

// Started from another thread, it is not tied to that thread's end; started
// from the main thread, it ends with our process however that ends, even
// without the exit's EndRunningTools.
TEST_F(PosixInteractiveProcessTest, ItsLifeFollowsOurProcessNotTheThreadThatStartedIt) {
    {
        InteractiveProcess gdb;
        std::thread([&] { Start(gdb, "out ready\necho\nexit 6\n"); }).join();
        std::string seen;
        ASSERT_TRUE(ReadUntil(gdb, seen, "ready\n"));
        ASSERT_TRUE(gdb.Write("-exec-run\n\n"));
        ASSERT_TRUE(ReadToEnd(gdb, seen));
        EXPECT_EQ(seen, "ready\n-exec-run\n");
        EXPECT_EQ(gdb.WaitForExit(kGiveUp), 6);
    }

    AdoptOrphans adopt;
    fs::remove(tools.LogPath());
    tools.Script("sh-elf-gdb", "record\nout ready\nsleep 60000\n");
    // A process of ours whose main thread starts it and then ends at once.
    const pid_t us = ::fork();
    ASSERT_GE(us, 0);
    if (us == 0) {
        InteractiveProcess gdb;
        int error = 0;
        std::string seen;
        if (!gdb.Start(tools.Path("sh-elf-gdb"), {}, dir.str(), error) ||
            !ReadUntil(gdb, seen, "ready\n"))
            ::_exit(1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(us, &status, 0), us);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const standin::Call c = Record();
    ASSERT_TRUE(c.Has("pid"));
    EXPECT_EQ(ReapAdopted(c.Pid()), SIGKILL);
}
