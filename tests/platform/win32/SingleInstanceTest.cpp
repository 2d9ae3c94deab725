// The single-instance mark on Windows: the named mutex of the log-on session.
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

using State = SingleInstanceMark::State;
using kobaru::testing::TempDir;

// A mark name of this test run only, so a running copy of the program or a
// parallel test never meets it.
std::string UniqueName(const std::string& base) {
    return base + "-" + std::to_string(::GetCurrentProcessId());
}

TEST(SingleInstanceMark, SecondTakeIsRefusedUntilTheHolderLetsGo) {
    const std::string name = UniqueName("Kobaru_Mark_test");
    {
        SingleInstanceMark first(name);
        ASSERT_EQ(first.state(), State::Taken);
        SingleInstanceMark second(name);
        EXPECT_EQ(second.state(), State::HeldByAnother);
        SingleInstanceMark other(name + "x");
        EXPECT_EQ(other.state(), State::Taken);
    }
    SingleInstanceMark again(name);
    EXPECT_EQ(again.state(), State::Taken);
}

// Any process that created a mutex of that name blocks the start, whatever
// its program; once it is killed, the next start succeeds.
TEST(SingleInstanceMark, AnotherProcessHoldingTheNameBlocksUntilItIsKilled) {
    const std::string name = UniqueName("Kobaru_Mark_other");
    TempDir dir;
    standin::ToolFolder folder(dir.path(), {"holder.exe"});
    folder.Script("holder", "holdmark " + name + "\ntouch ready\nsleep 60000\n");
    std::wstring line = std::filesystem::path(folder.Path("holder.exe")).wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &info));
    ::CloseHandle(info.hThread);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(dir.path() / "ready") &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "ready"));
    {
        SingleInstanceMark whileHeld(name);
        EXPECT_EQ(whileHeld.state(), State::HeldByAnother);
    }
    ::TerminateProcess(info.hProcess, 1);
    ::WaitForSingleObject(info.hProcess, INFINITE);
    ::CloseHandle(info.hProcess);

    SingleInstanceMark next(name);
    EXPECT_EQ(next.state(), State::Taken);
}

// The mark's handle is not inherited: a tool started (with handle
// inheritance on) while the mark was held does not keep it alive.
TEST(SingleInstanceMark, AToolStartedByTheHolderDoesNotKeepTheMark) {
    const std::string name = UniqueName("Kobaru_Mark_inherit");
    TempDir dir;
    standin::ToolFolder tools(dir.path(), {"lnk.exe"});
    tools.Script("lnk", "out running\nwaitfile go\n");
    auto mark = std::make_unique<SingleInstanceMark>(name);
    ASSERT_EQ(mark->state(), State::Taken);
    std::string seen;
    std::thread run([&] {
        std::vector<char> buffer(4096);
        ToolRunWatch watch;
        watch.output = [&](std::string_view bytes) {
            seen += bytes;
            // The tool runs now: the holder lets go and a new start is tried.
            mark.reset();
            SingleInstanceMark next(name);
            EXPECT_EQ(next.state(), State::Taken);
            std::ofstream(dir.path() / "go");
        };
        RunTool(tools.Path("lnk"), dir.str(), buffer.data(), buffer.size() - 1, watch);
    });
    run.join();
    EXPECT_EQ(seen, "running\n");
}

}  // namespace
}  // namespace kobaru
