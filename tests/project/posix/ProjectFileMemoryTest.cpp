// The project reader's memory, measured in a child process (POSIX only).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/ProjectFile.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

using namespace kobaru;
using namespace kobaru::testing;

// Opening a large file that is not a project takes memory of the order of
// the file's size (the document of its lines would take some fifty times
// that) and rejects it after one pass. Measured in a child process, whose
// peak resident size grows only by what the read takes.
TEST(ProjectFileRead, ALargeFileThatIsNotAProjectIsRejectedInLittleMemory) {
    TempDir dir;
    std::string text;
    text.reserve(20u << 20);
    for (int i = 0; text.size() < (20u << 20); ++i)
        text += "x" + std::to_string(i % 10) + "=[" + std::to_string(i) + "]\n";
    const std::string path = dir.write("big.txt", text);
    const std::size_t size = text.size();
    text = std::string();

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        ScriptedUserPort user;
        TProjectData p;
        const bool read = ReadProjectFile(path, p, "", user);
        ::getrusage(RUSAGE_SELF, &after);
        const long grownKiB = after.ru_maxrss - before.ru_maxrss;
        const long values[2] = {read ? 1L : 0L, grownKiB};
        (void)!::write(report[1], values, sizeof values);
        ::_exit(0);
    }
    ::close(report[1]);
    long values[2] = {-1, -1};
    EXPECT_EQ(::read(report[0], values, sizeof values), static_cast<ssize_t>(sizeof values));
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(values[0], 0) << "rejected";
    EXPECT_LT(values[1] * 1024, static_cast<long>(2 * size)) << "peak growth in bytes";
}
