/*
 * Checks that a named mark can be held by one holder at a time, and that it comes free when the
 * holder lets go or is killed. The parameterised tests run the same steps for a mark kept in a
 * folder and for one without a folder, chosen by whether the folder argument is empty. Real
 * processes are forked where a holder has to die. The last tests cover a symbolic link in the
 * mark's place and the choice of the runtime folder.
 */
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

// The label becomes part of the test name, so it may hold only characters that GoogleTest accepts
// there.
struct MarkKind {
    const char* label;
    bool inFolder;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkKind; without it a failure would show raw bytes.
void PrintTo(const MarkKind& kind, std::ostream* out) { *out << kind.label; }

class SingleInstanceKinds : public ::testing::TestWithParam<MarkKind> {
protected:
    std::string Folder() const { return GetParam().inFolder ? dir.str() : std::string(); }
    TempDir dir;
};

TEST_P(SingleInstanceKinds, SecondTakeIsRefusedUntilTheHolderLetsGo) {
    const std::string name = UniqueName("Kobaru_Mark_test");
    {
        // The block sets the lifetime: this mark is still alive when the second one asks for the
        // same name, and all three are gone at the closing brace.
        SingleInstanceMark first(name, Folder());
        ASSERT_EQ(first.state(), State::Taken);
        SingleInstanceMark second(name, Folder());
        EXPECT_EQ(second.state(), State::HeldByAnother);
        // Another name is another mark.
        SingleInstanceMark other(name + "x", Folder());
        EXPECT_EQ(other.state(), State::Taken);
    }
    // Succeeds only if the destructor gave the name back.
    SingleInstanceMark again(name, Folder());
    EXPECT_EQ(again.state(), State::Taken);
}

// The holder is killed while a program it started (which inherited its open
// descriptors) still runs: the mark must be free all the same.
TEST_P(SingleInstanceKinds, KilledHolderWithLiveChildDoesNotBlock) {
    const std::string name = UniqueName("Kobaru_Mark_kill");
    // Two pipes carry the holder's report: one byte for its state, and the process id of the tool
    // it started.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    int grandchildPid[2];
    ASSERT_EQ(::pipe(grandchildPid), 0);
    // Its write end closes on exec: end of stream on it means the tool runs.
    int execSync[2];
    // After the forks three processes have this write end. The holder and the test close theirs by
    // hand and the tool's goes at exec, so the last copy disappears when the tool has started.
    ASSERT_EQ(::pipe2(execSync, O_CLOEXEC), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Taken before the second fork, so that the tool is born with the holder's open
        // descriptors.
        SingleInstanceMark mark(name, Folder());
        const pid_t tool = ::fork();
        if (tool == 0) {
            ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(execSync[1]);
        // A failed check in a forked child would not reach this process's test result, so the
        // state travels as a byte and is checked by the parent.
        const char taken = mark.state() == State::Taken ? 'T' : 'F';
        (void)!::write(grandchildPid[1], &tool, sizeof tool);
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(execSync[1]);
    char taken = 0;
    // Blocks until the holder has reported. The holder writes the tool's id first, so that id is
    // already waiting in the other pipe.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    char none = 0;
    // Zero bytes means end of stream. Without this wait the holder could be killed while the tool
    // is still between fork and exec, with copies of descriptors that are to close on exec.
    ASSERT_EQ(::read(execSync[0], &none, 1), 0);
    pid_t tool = 0;
    ASSERT_EQ(::read(grandchildPid[0], &tool, sizeof tool), static_cast<ssize_t>(sizeof tool));
    EXPECT_EQ(taken, 'T');
    {
        // In a block of its own, so this object is gone before the name is asked for again below.
        SingleInstanceMark whileHeld(name, Folder());
        EXPECT_EQ(whileHeld.state(), State::HeldByAnother);
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    // The holder has been waited for, so its own descriptors are closed, while the tool has not
    // been told to stop yet. A mark that lived on in the tool's inherited descriptors would be
    // refused here.
    SingleInstanceMark next(name, Folder());
    EXPECT_EQ(next.state(), State::Taken);

    ::kill(tool, SIGKILL);
    ::waitpid(tool, nullptr, 0);
    // execSync[1] is missing from the list because it was closed before the first read.
    for (int fd : {ready[0], ready[1], grandchildPid[0], grandchildPid[1], execSync[0]})
        ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Marks, SingleInstanceKinds,
                         ::testing::Values(MarkKind{"LockFile", true},
                                           MarkKind{"AbstractSocket", false}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST(SingleInstanceMark, LinkPlantedUnderTheNameIsNotFollowed) {
    TempDir dir;
    const std::string target = dir.write("elsewhere", "keep");
    std::filesystem::create_symlink(target, dir.file("Kobaru_Mark"));
    SingleInstanceMark mark("Kobaru_Mark", dir.str());
    // A link in the way is reported as its own state, not as a mark held by another, so a caller
    // can tell the two apart.
    EXPECT_EQ(mark.state(), State::Unavailable);
    // Unchanged content shows that the link's target was neither emptied nor written to.
    EXPECT_EQ(TempDir::read(target), "keep");
}

TEST(SingleInstanceMark, RuntimeFolderIsUsedOnlyWhenPrivate) {
    TempDir dir;
    const std::string privateFolder = dir.file("private");
    // The mode given to mkdir is reduced by the process's umask, so the open 0777 is set with
    // chmod afterwards.
    const std::string sharedFolder = dir.file("shared");
    const std::string plainFile = dir.write("file", "");
    ::mkdir(privateFolder.c_str(), 0700);
    ::mkdir(sharedFolder.c_str(), 0700);
    ::chmod(sharedFolder.c_str(), 0777);

    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the calls to setenv and unsetenv below may invalidate the pointer
    // from getenv.
    const std::string savedValue = saved ? saved : "";
    // Only the absolute path of a folder with mode 0700 comes back. An unset variable, a relative
    // path, an ordinary file and a folder open to everyone give an empty string.
    struct Case {
        const char* value;  // nullptr: unset
        std::string expected;
    } cases[] = {
        {nullptr, ""},
        {"relative/folder", ""},
        {plainFile.c_str(), ""},
        {sharedFolder.c_str(), ""},
        {privateFolder.c_str(), privateFolder},
    };
    for (const Case& c : cases) {
        if (c.value)
            ::setenv("XDG_RUNTIME_DIR", c.value, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(SingleInstanceMark::UserRuntimeFolder(), c.expected)
            << (c.value ? c.value : "(unset)");
    }
    // The old pointer is only compared with null here, to tell a variable that was unset from one
    // that was empty; the text comes from the copy.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace kobaru
