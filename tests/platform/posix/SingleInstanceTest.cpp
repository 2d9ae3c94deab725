#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace kobaru {
namespace {

using State = SingleInstanceMark::State;
using kobaru::testing::TempDir;

// A mark name of this test run only, so a running copy of the program or a
// parallel test never meets it.
std::string UniqueName(const std::string& base) { return base + "-" + std::to_string(::getpid()); }

TEST(SingleInstanceMark, SecondTakeIsRefusedUntilTheHolderLetsGo) {
    const std::string name = UniqueName("Kobaru_Mark_test");
    {
        SingleInstanceMark first(name);
        ASSERT_EQ(first.state(), State::Taken);
        SingleInstanceMark second(name);
        EXPECT_EQ(second.state(), State::HeldByAnother);
        // Another name is another mark.
        SingleInstanceMark other(name + "x");
        EXPECT_EQ(other.state(), State::Taken);
    }
    SingleInstanceMark again(name);
    EXPECT_EQ(again.state(), State::Taken);
}

// The holder is killed while a program it started (which inherited its open
// descriptors) still runs: the mark must be free all the same.
TEST(SingleInstanceMark, KilledHolderWithLiveChildDoesNotBlock) {
    const std::string name = UniqueName("Kobaru_Mark_kill");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    int grandchildPid[2];
    ASSERT_EQ(::pipe(grandchildPid), 0);
    // Its write end closes on exec: end of stream on it means the tool runs.
    int execSync[2];
    ASSERT_EQ(::pipe2(execSync, O_CLOEXEC), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        SingleInstanceMark mark(name);
        const pid_t tool = ::fork();
        if (tool == 0) {
            ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(execSync[1]);
        const char taken = mark.state() == State::Taken ? 'T' : 'F';
        (void)!::write(grandchildPid[1], &tool, sizeof tool);
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(execSync[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    char none = 0;
    ASSERT_EQ(::read(execSync[0], &none, 1), 0);
    pid_t tool = 0;
    ASSERT_EQ(::read(grandchildPid[0], &tool, sizeof tool), static_cast<ssize_t>(sizeof tool));
    EXPECT_EQ(taken, 'T');
    {
        SingleInstanceMark whileHeld(name);
        EXPECT_EQ(whileHeld.state(), State::HeldByAnother);
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    SingleInstanceMark next(name);
    EXPECT_EQ(next.state(), State::Taken);

    ::kill(tool, SIGKILL);
    ::waitpid(tool, nullptr, 0);
    for (int fd : {ready[0], ready[1], grandchildPid[0], grandchildPid[1], execSync[0]})
        ::close(fd);
}

// One mark for a user whatever the environment holds: a copy started with
// a private runtime folder and one started without it (or with another one)
// meet the same mark.
TEST(SingleInstanceMark, TheEnvironmentDoesNotSplitTheMark) {
    const std::string name = UniqueName("Kobaru_Mark_env");
    TempDir dir;
    const std::string runtime = dir.file("runtime");
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";

    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    {
        SingleInstanceMark first(name);
        ASSERT_EQ(first.state(), State::Taken);
        ::unsetenv("XDG_RUNTIME_DIR");
        SingleInstanceMark without(name);
        EXPECT_EQ(without.state(), State::HeldByAnother);
        ::setenv("XDG_RUNTIME_DIR", dir.str().c_str(), 1);
        SingleInstanceMark another(name);
        EXPECT_EQ(another.state(), State::HeldByAnother);
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    {
        SingleInstanceMark first(name);
        ASSERT_EQ(first.state(), State::Taken);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        SingleInstanceMark with(name);
        EXPECT_EQ(with.state(), State::HeldByAnother);
    }
    EXPECT_TRUE(std::filesystem::is_empty(runtime)) << "nothing is left in the folder";
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace kobaru
