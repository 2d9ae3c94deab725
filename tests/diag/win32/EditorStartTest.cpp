// The real editor start on Windows, through the shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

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

// A tool prints a diagnostic whose file name holds quotes, blanks,
// backslashes and "%"; the editor started through the shell gets it as one
// argument, unchanged, in the working folder.
TEST(EditorStart, AFileNameFromToolOutputReachesTheEditorAsOneArgument) {
    TempDir dir;
    standin::ToolFolder tools(dir.path() / "ed", {"editor.exe"});
    tools.Script("editor", "record\n");
    const std::string name = "C:\\my src\\a\" -x \"%PATH%&b \\\".c";
    FakeResultPane pane;
    pane.SetText(name + "(7): error\n");
    TAppSettings settings;
    settings.EditorPath = tools.Path("editor.exe");
    settings.EditorArg = "-n%L %F";
    TProjectData project;
    project.WorkDir = dir.str();
    ScriptedUserPort user;
    DetachedProgramStarter starter;

    JumpToDiagnostic(settings, project, pane, user, starter);

    // The editor is not ours to wait for: its record is awaited, at most 20 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<standin::Call> calls;
    while ((calls = tools.Calls()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Args(calls[0].argv.begin() + 1, calls[0].argv.end()), (Args{"-n7", name}));
    EXPECT_EQ(calls[0]["cwd"], dir.str());
    EXPECT_TRUE(user.events.empty());
    standin::WaitUntilReaped(calls[0].Pid());
}
