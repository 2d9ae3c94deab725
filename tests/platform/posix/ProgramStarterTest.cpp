#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProcessEnvironment.h"
#include "platform/ProgramStarter.h"
#include "standin/StandinCalls.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::standin::ToolFolder;
using kobaru::testing::TempDir;

namespace {

// The stand-in's record arrives through a FIFO: reading it blocks until the
// started program has written its record and closed it, with no timing.
std::vector<standin::Call> ReadRecordsThroughFifo(const std::string& fifo) {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return standin::ParseCalls(text);
}

}  // namespace

TEST(DetachedProgramStarter, StartsTheProgramWithItsArgumentsInTheFolder) {
    TempDir dir;
    ToolFolder tools(dir.path() / "ed", {"editor"});
    tools.Script("editor", "record\n");
    ASSERT_EQ(::mkfifo(tools.LogPath().c_str(), 0600), 0);
    const int leaked = ::open("/dev/null", O_RDONLY);

    DetachedProgramStarter starter;
    const std::vector<std::string> args = {"/jl=12", "a b.c", "$(touch pwned)", "\"q\"", ""};
    ASSERT_TRUE(starter.StartDetached(tools.Path("editor"), args, dir.str()));
    const auto calls = ReadRecordsThroughFifo(tools.LogPath());
    ::close(leaked);

    ASSERT_EQ(calls.size(), 1u);
    const standin::Call& c = calls[0];
    std::vector<std::string> expected = {tools.Path("editor")};
    expected.insert(expected.end(), args.begin(), args.end());
    EXPECT_EQ(c.argv, expected);
    EXPECT_EQ(c["cwd"], dir.str());
    EXPECT_EQ(c["sid"], c["pid"]) << "detached in a session of its own";
    EXPECT_EQ(c["stdin"], "chr") << "standard input is /dev/null";
    EXPECT_EQ(c["fds"], "");
    standin::WaitUntilReaped(c.Pid());
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(DetachedProgramStarter, ReportsWhatCannotBeStarted) {
    TempDir dir;
    ToolFolder tools(dir.path() / "ed", {"editor"});
    DetachedProgramStarter starter;
    EXPECT_FALSE(starter.StartDetached(dir.file("missing"), {"a"}, dir.str()));
    EXPECT_FALSE(starter.StartDetached("", {"a"}, dir.str()));
    EXPECT_FALSE(starter.StartDetached(tools.Path("editor"), {"a"}, dir.file("no/such/folder")));
    EXPECT_FALSE(starter.StartDetached(dir.write("plain.txt", "not a program"), {}, dir.str()));
    EXPECT_FALSE(std::filesystem::exists(tools.LogPath()));
}

// A program named without a folder ("xdg-open" for the project folder, an
// EditorPath such as "vi") comes from PATH, never from the current folder or
// the folder it is started in: a project folder received from someone else
// holding a decoy of that name must not run it.
TEST(DetachedProgramStarter, BareNamesComeFromPathNeverFromTheProjectFolder) {
    TempDir project;
    const std::string marker = project.file("decoy-ran");
    for (const char* name : {"xdg-open", "vi"}) {
        const std::string decoy = project.write(name, "#!/bin/sh\n: > '" + marker + "'\n");
        ASSERT_EQ(::chmod(decoy.c_str(), 0755), 0);
    }
    TempDir emptyPath;
    const std::string savedPath = ProcessVariable("PATH").value_or("");
    const std::filesystem::path savedFolder = std::filesystem::current_path();
    std::filesystem::current_path(project.path());
    // Empty and relative entries would name the current folder.
    SetProcessVariable("PATH", emptyPath.str() + "::.");

    DetachedProgramStarter starter;
    const bool browser = starter.StartDetached("xdg-open", {project.str()}, "");
    const bool editor = starter.StartDetached("vi", {"main.c"}, project.str());

    std::filesystem::current_path(savedFolder);
    SetProcessVariable("PATH", savedPath);
    EXPECT_FALSE(browser);
    EXPECT_FALSE(editor);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DetachedProgramStarter, BareNamesAreFoundOnPath) {
    TempDir dir;
    ToolFolder tools(dir.path() / "bin", {"editor"});
    tools.Script("editor", "record\n");
    ASSERT_EQ(::mkfifo(tools.LogPath().c_str(), 0600), 0);
    const std::string savedPath = ProcessVariable("PATH").value_or("");
    SetProcessVariable("PATH", dir.file("none") + ":" + tools.Folder().string());
    DetachedProgramStarter starter;
    // Started as "editor", the stand-in finds its script in its folder.
    const bool started = starter.StartDetached("editor", {"a.c"}, tools.Folder().string());
    SetProcessVariable("PATH", savedPath);
    ASSERT_TRUE(started);
    const auto calls = ReadRecordsThroughFifo(tools.LogPath());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv, (std::vector<std::string>{"editor", "a.c"}));
    standin::WaitUntilReaped(calls[0].Pid());
}
