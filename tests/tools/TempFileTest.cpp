#include "common/TempFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace kobaru::tools {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) _exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(TempFileTest, TheNameTellsWhichProcessMadeTheFile) {
    const struct {
        const char* name;
        unsigned long owner;
    } cases[] = {
        {"kobaru-4711-aB3xYz.s", 4711},
        {"kobaru-1-x", 1},
        {"kobaru-4711-", 0},      // nothing after the id
        {"kobaru-4711", 0},       // no dash after it
        {"kobaru--aB3xYz.s", 0},  // no id
        {"kobaru-aB3xYz.s", 0},   // the form without an owner
        {"kobaru-47a1-aB3xYz.s", 0},
        {"Kobaru-4711-aB3xYz.s", 0},
        {"notes-4711-aB3xYz.s", 0},
        {"kobaru-99999999999999999999999-x.s", 0},  // more than an id can be
    };
    for (const auto& c : cases) EXPECT_EQ(TempFileOwner(c.name), c.owner) << c.name;

    testing::TempDir dir;
    std::string path;
    {
        const TempFile file(dir.str(), ".s");
        path = file.path();
        ASSERT_FALSE(path.empty());
        const std::string name = fs::path(path).filename().string();
        EXPECT_EQ(name.substr(0, TempFilePrefix(::getpid()).size()), TempFilePrefix(::getpid()));
        EXPECT_EQ(TempFileOwner(name), static_cast<unsigned long>(::getpid()));
        EXPECT_EQ(name.substr(name.size() - 2), ".s");
        EXPECT_TRUE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path));
}

// A tool ended by force leaves its files behind: the next temporary file
// made in that folder removes ours that no running process owns.
TEST(TempFileTest, TheFirstFileInAFolderRemovesThoseOfEndedProcesses) {
    testing::TempDir dir;
    const std::string dead = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    for (const std::string& name : std::vector<std::string>{
             "kobaru-" + dead + "-aB3xYz.s", "kobaru-" + dead + "-Qr7pLm.d",
             "kobaru-" + running + "-aB3xYz.x", "kobaru-" + own + "-aB3xYz.s", "kobaru-aB3xYz.s",
             "notes-" + dead + "-aB3xYz.s", "kobaru-" + dead + ".s"})
        dir.write(name, "left behind");
    fs::create_directory(dir.path() / ("kobaru-" + dead + "-folder"));

    const TempFile made(dir.str(), ".s");
    const std::set<std::string> expected{"kobaru-" + running + "-aB3xYz.x",
                                         "kobaru-" + own + "-aB3xYz.s",
                                         "kobaru-aB3xYz.s",
                                         "notes-" + dead + "-aB3xYz.s",
                                         "kobaru-" + dead + ".s",
                                         "kobaru-" + dead + "-folder",
                                         fs::path(made.path()).filename().string()};
    EXPECT_EQ(Names(dir.str()), expected);
}

// A stopped tool is sent SIGTERM (SIGPIPE when the make stops reading, SIGINT
// or SIGHUP from a terminal): its temporary files go with it, and it ends by
// the signal as it would have.
TEST(TempFileTest, ASignalThatEndsTheToolRemovesItsFiles) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(signal);
        testing::TempDir dir;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t tool = ::fork();
        if (tool == 0) {
            ::close(ready[0]);
            const TempFile assembly(dir.str(), ".s");
            const TempFile rule(dir.str(), ".d");
            const char made = !assembly.path().empty() && !rule.path().empty() ? 'y' : 'n';
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &made, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char made = 0;
        ASSERT_EQ(::read(ready[0], &made, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(made, 'y');
        EXPECT_EQ(Names(dir.str()).size(), 2u);
        ::kill(tool, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(tool, &status, 0), tool);
        EXPECT_TRUE(WIFSIGNALED(status));
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal);
        }
        EXPECT_TRUE(Names(dir.str()).empty());
    }
}

}  // namespace
}  // namespace kobaru::tools
