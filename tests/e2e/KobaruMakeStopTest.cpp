// Makes and tools stopped at any moment: no tool of kobaru-make's make runs
// on after it, however it ends; a stop asked for before the first tool is
// honoured; our compiler stopped leaves no temporary file behind.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "SpawnKobaruMake.h"
#include "cli/MakeCommand.h"
#include "make/MakeSequence.h"
#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

extern char** environ;

namespace kobaru {
namespace {

using standin::Named;

namespace fs = std::filesystem;
using testing::TempDir;

// The orphans of kobaru-make's tools come to this process instead of init, so
// the test can see how they end.
class AdoptOrphans {
public:
    AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

// Whether the process ends within `seconds`: it may be gone already, or end
// as a child of ours, which is then reaped.
bool EndsWithin(pid_t pid, int seconds) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return errno == ESRCH;
    pollfd p{fd, POLLIN, 0};
    int ready;
    while ((ready = ::poll(&p, 1, seconds * 1000)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    if (ready != 1) return false;
    ::waitpid(pid, nullptr, WNOHANG);
    return true;
}

class KobaruMakeStop : public ::testing::Test {
protected:
    KobaruMakeStop() : tools(dir.path() / "SH" / "BIN") {
        fs::create_directories(folder);
        fs::copy(KOBARU_SAMPLE_DIR, folder, fs::copy_options::recursive);
    }

    std::vector<std::string> Args() const {
        return {"--settings", dir.write("empty.ini", ""), "--compiler", tools.Path("SHC.exe"),
                folder + "/sample.prj"};
    }

    // kobaru-make in a process group of its own, as a CI job runs it.
    pid_t Start() const {
        return testing::SpawnKobaruMake(Args(), dir.file("stdout"), dir.file("stderr"),
                                        /*ownGroup=*/true);
    }

    TempDir dir;
    std::string folder = dir.file("my prj");
    standin::ToolFolder tools;
};

// The compiler ignores the polite stop and would run for a minute, with a
// process of its own beside it; kobaru-make is ended while it is being
// stopped, or killed outright.
TEST_F(KobaruMakeStop, NoToolRunsOnAfterKobaruMakeEnds) {
    for (const char* tool : {"SHC", "asmsh"})
        tools.Script(tool,
                     "record\nignoreterm\nsleeper\nout started\nsleep 60000\nnote finished\n");
    struct Case {
        const char* how;
        std::function<void(pid_t)> end;
        bool wholeGroup;  // whether what the tool started goes too
    };
    const Case cases[] = {
        // Ctrl+C, then the job's cancel before the forced stop: the second
        // stop ends kobaru-make at once, and the tools with it.
        {"a second stop",
         [](pid_t make) {
             ::kill(make, SIGINT);
             ::kill(make, SIGTERM);
         },
         true},
        // Nothing of kobaru-make runs any more: the tool ends with it.
        {"killed", [](pid_t make) { ::kill(make, SIGKILL); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AdoptOrphans adopt;
        fs::remove(tools.LogPath());
        const pid_t make = Start();
        ASSERT_GT(make, 0);
        // Until the tool has started its sleeper, or kobaru-make has ended
        // without getting there.
        int early = 0;
        while (Named(tools.Calls(), "sleeper").empty() && ::waitpid(make, &early, WNOHANG) == 0)
            ::usleep(10000);
        ASSERT_FALSE(Named(tools.Calls(), "sleeper").empty()) << "kobaru-make ended first";
        c.end(make);
        int status = 0;
        ASSERT_EQ(::waitpid(make, &status, 0), make);

        const auto calls = tools.Calls();
        ASSERT_EQ(calls.size(), 2u);
        const standin::Call& tool = calls[0];
        const auto sleeper = Named(calls, "sleeper");
        ASSERT_EQ(sleeper.size(), 1u);
        EXPECT_TRUE(EndsWithin(tool.Pid(), 10)) << "the tool runs on";
        if (c.wholeGroup) {
            EXPECT_TRUE(EndsWithin(sleeper[0].Pid(), 10));
        } else {
            ::kill(sleeper[0].Pid(), SIGKILL);
            EndsWithin(sleeper[0].Pid(), 10);
        }
        EXPECT_TRUE(Named(tools.Calls(), "note").empty());
    }
}

// A Ctrl+C or SIGTERM asks the make to stop (kobaru-make's main does no
// more): one that came while kobaru-make read the settings and the project,
// before the first tool, stops the make all the same.
TEST_F(KobaruMakeStop, AStopBeforeTheFirstToolIsHonoured) {
    for (const char* tool : {"SHC", "asmsh", "lnk", "cnvs"}) tools.Script(tool, "record\noutput\n");
    MakeState state;
    state.Stop.Request();
    std::ostringstream out, err;
    // It works from the project's folder, as kobaru-make does.
    const fs::path startFolder = fs::current_path();
    const int status = RunMakeCommand(Args(), KOBARU_MAKE, out, err, state);
    fs::current_path(startFolder);
    EXPECT_EQ(status, kMakeCannotRun) << err.str();
    EXPECT_TRUE(tools.Calls().empty());
    EXPECT_EQ(out.str(), std::string(kMakeStoppedLine) + "\n");
    EXPECT_FALSE(fs::exists(folder + "/start.obj"));
}

// Our compiler stopped while the GNU compiler runs: the temporary files it
// made go with it, and those that a compiler ended by force left behind go
// at the next compile, once no process of theirs runs.
TEST(StoppedCompiler, LeavesNoTemporaryFileBehind) {
    TempDir dir;
    const std::string tmp = dir.file("TMP");
    fs::create_directories(tmp);
    // A GNU compiler that says what it is, then compiles for a minute.
    const std::string gcc = dir.write("slow-gcc",
                                      "#!/bin/sh\n"
                                      "case \"$1\" in -dumpmachine) echo sh-elf; exit 0;; esac\n"
                                      ": > \"" +
                                          dir.file("compiling") +
                                          "\"\n"
                                          "exec sleep 60\n");
    fs::permissions(gcc, fs::perms::owner_all);
    const testing::ScopedVariable cc("KOBARU_SH_CC", gcc);
    const testing::ScopedVariable as("KOBARU_SH_AS", gcc);
    const testing::ScopedVariable shcTmp("SHC_TMP", tmp);
    const std::string source = dir.write("main.c", "int main(void) { return 0; }\n");
    // Left by a compiler ended by force, and by one that still runs (us).
    const pid_t ended = ::fork();
    if (ended == 0) _exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string abandoned = "kobaru-" + std::to_string(ended) + "-aB3xYz.s";
    const std::string running = "kobaru-" + std::to_string(::getpid()) + "-aB3xYz.s";
    dir.write("TMP/" + abandoned, "");
    dir.write("TMP/" + running, "");

    StopRequest stop;
    ToolRunWatch watch;
    watch.stop = &stop;
    watch.tickInterval = std::chrono::milliseconds(5);
    watch.tick = [&] {
        if (fs::exists(dir.file("compiling"))) stop.Request();
    };
    std::vector<char> buffer(kCaptureBufferSize);
    const std::string compiler = std::string(KOBARU_TOOLCHAIN_BIN) + "/SHC.exe";
    EXPECT_EQ(
        RunTool({compiler + " \" -cpu=sh2 -code=machinecode -optimize=1 -nolist " + source + "\"",
                 compiler},
                dir.str(), buffer.data(), kCaptureCapacity, watch),
        ToolRunEnd::Stopped)
        << buffer.data();
    ASSERT_TRUE(fs::exists(dir.file("compiling")));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{running});
}

}  // namespace
}  // namespace kobaru
