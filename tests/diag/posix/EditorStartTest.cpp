// The real editor start on POSIX: the stand-in's record comes through a
// FIFO, so the test waits for the started editor without any timing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "diag/EditorLauncher.h"
#include "platform/ProgramStarter.h"
#include "standin/StandinCalls.h"
#include "support/FakeResultPane.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::FakeResultPane;
using kobaru::testing::ScriptedUserPort;
using kobaru::testing::TempDir;
using Args = std::vector<std::string>;

TEST(EditorStart, AFileNameFromToolOutputReachesTheEditorAsOneArgument) {
    // A tool prints a diagnostic whose file name holds quotes, "$", ";" and
    // backticks; the real editor start gets it as one argument, and nothing
    // of it is run. (A "(" would end the file name, so "$(...)" cannot be
    // part of one; the argument list tests cover it as text.)
    TempDir dir;
    standin::ToolFolder tools(dir.path() / "ed", {"editor"});
    tools.Script("editor", "record\n");
    ASSERT_EQ(::mkfifo(tools.LogPath().c_str(), 0600), 0);
    const std::string name = "a\" -x \"${IFS}$HOME;`touch pwned2`; touch pwned3 \\\".c";
    FakeResultPane pane;
    pane.SetText(name + "(7): error\n");
    TAppSettings settings;
    settings.EditorPath = tools.Path("editor");
    settings.EditorArg = "-n%L %F";
    TProjectData project;
    project.WorkDir = dir.str();
    ScriptedUserPort user;
    // Reading the FIFO would wait for ever if nothing had been started.
    struct CheckedStarter : DetachedProgramStarter {
        bool started = false;
        bool StartDetached(const std::string& p, const Args& a, const std::string& w) override {
            return started = DetachedProgramStarter::StartDetached(p, a, w);
        }
    } starter;

    JumpToDiagnostic(settings, project, pane, user, starter);
    ASSERT_TRUE(starter.started);

    const int fd = ::open(tools.LogPath().c_str(), O_RDONLY);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    const auto calls = standin::ParseCalls(text);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv, (Args{tools.Path("editor"), "-n7", name}));
    EXPECT_EQ(calls[0]["cwd"], dir.str());
    standin::WaitUntilReaped(calls[0].Pid());
    for (const char* f : {"pwned2", "pwned3"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(f))) << f;
}
