// Starting the editor through the shell on Windows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ProgramStarter.h"
#include "standin/StandinCalls.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::standin::ToolFolder;
using kobaru::testing::TempDir;

namespace {

// The started program is not ours to wait for: its record is awaited in the
// log it appends to, for at most 20 seconds.
std::vector<standin::Call> AwaitRecords(const ToolFolder& tools, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<standin::Call> calls;
    while ((calls = tools.Calls()).size() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return calls;
}

}  // namespace

// The arguments reach the program unchanged through the one parameter text,
// whatever blanks, quotes and backslashes they hold.
TEST(DetachedProgramStarter, StartsTheProgramWithItsArgumentsInTheFolder) {
    TempDir dir;
    ToolFolder tools(dir.path() / "ed", {"editor.exe"});
    tools.Script("editor", "record\n");
    DetachedProgramStarter starter;
    const std::vector<std::string> args = {"/jl=12", "C:\\my work\\a b.c", "\"q\"", "tail\\", "",
                                           "x\\\"y"};
    ASSERT_TRUE(starter.StartDetached(tools.Path("editor.exe"), args, dir.str()));
    const auto calls = AwaitRecords(tools, 1);

    ASSERT_EQ(calls.size(), 1u);
    const standin::Call& c = calls[0];
    ASSERT_GE(c.argv.size(), 1u);
    EXPECT_EQ(std::vector<std::string>(c.argv.begin() + 1, c.argv.end()), args);
    EXPECT_EQ(c["cwd"], dir.str());
    standin::WaitUntilReaped(c.Pid());
}

TEST(DetachedProgramStarter, ReportsWhatCannotBeStarted) {
    TempDir dir;
    ToolFolder tools(dir.path() / "ed", {"editor.exe"});
    DetachedProgramStarter starter;
    EXPECT_FALSE(starter.StartDetached(dir.file("missing.exe"), {"a"}, dir.str()));
    EXPECT_FALSE(starter.StartDetached("", {"a"}, dir.str()));
    EXPECT_FALSE(std::filesystem::exists(tools.LogPath()));
}
