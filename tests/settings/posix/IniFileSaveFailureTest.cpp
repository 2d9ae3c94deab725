// Saves that fail half way, made to fail by POSIX resource limits.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "settings/IniFile.h"
#include "support/TempDir.h"
#include "text/Errors.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kOld = "[A]\r\nkeep=me\r\nk=old\r\n";

int CountEntries(const TempDir& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++n;
    return n;
}

}  // namespace

// A save that runs out of room, or whose process dies half way, must leave
// the old content. RLIMIT_FSIZE makes the write fail past a few bytes: with
// SIGXFSZ ignored the write reports an error (a full disk), with its default
// action the kernel kills the process in the middle of writing.
TEST(IniFile, FullDiskOrKilledWriterLeavesTheOldContent) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "full disk");
        TempDir dir;
        const std::string path = dir.write("a.ini", kOld);
        const pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            const rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            IniFile ini(path);
            ini.WriteString("A", "k", std::string(64 * 1024, 'n'));
            try {
                ini.Save();
            } catch (const WriteError&) {
                ::_exit(7);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 7);
            EXPECT_EQ(CountEntries(dir), 1);  // the partial temporary file is gone
        }
        EXPECT_EQ(TempDir::read(path), kOld);
    }
}
