// kobaru-make --run as a CI job runs it: the real kobaru-make of the tool
// folder over stand-in tools, with a stand-in simulator (sh-elf-run beside
// the compiler), real processes and pipes. The exit status tells the
// program's own status from a make with errors, a time-out, a simulator
// fault, a missing simulator and a stop; the last line on standard error
// says which it was.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "SpawnKobaruMake.h"
#include "cli/MakeCommand.h"
#include "run/RunSequence.h"
#include "run/SimulatorPrograms.h"
#include "standin/StandinCalls.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::ScopedVariable;
using testing::TempDir;

struct Result {
    int status = -1;
    std::string out, err;
};

// The last line of a text that ends with a line break.
std::string LastLine(const std::string& text) {
    if (text.empty() || text.back() != '\n') return "(no final line break) " + text;
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       text.size() - 1 - (start == std::string::npos ? 0 : start + 1));
}

class KobaruMakeRun : public ::testing::Test {
protected:
    KobaruMakeRun() : tools(dir.path() / "SH" / "BIN") {
        dir.write("prj/main.c", "int x;\n");
        project = dir.write("prj/prj.prj",
                            "[Kobaru_Prj]\r\nLastAccess=2026/01/01 00:00:00\r\n[Option]\r\n"
                            "CpuType=sh4\r\nObjType=machinecode\r\n[SrcFiles]\r\nNo.01=main.c\r\n"
                            "[EditFiles]\r\n");
        fs::create_directories(dir.file("no-cache"));
        tools.Add("sh-elf-run");
    }

    // kobaru-make --run with `options` before the project; `during`, when
    // given, is called once the simulator has started.
    Result Run(std::vector<std::string> options,
               const std::function<void(pid_t)>& during = nullptr) const {
        std::vector<std::string> args = {"--settings", dir.write("empty.ini", ""), "--compiler",
                                         tools.Path("SHC.exe")};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(project);
        const pid_t pid = testing::SpawnKobaruMake(args, dir.file("stdout"), dir.file("stderr"));
        Result result;
        if (pid <= 0) return result;
        if (during) {
            int early = 0;
            while (!fs::exists(tools.Folder() / "running") && ::waitpid(pid, &early, WNOHANG) == 0)
                ::usleep(5000);
            if (fs::exists(tools.Folder() / "running")) during(pid);
        }
        result.status = testing::WaitForKobaruMake(pid);
        result.out = TempDir::read(dir.file("stdout"));
        result.err = TempDir::read(dir.file("stderr"));
        return result;
    }

    std::vector<standin::Call> SimulatorCalls() const {
        std::vector<standin::Call> calls;
        for (standin::Call& call : tools.Calls())
            if (call["name"] == "sh-elf-run") calls.push_back(std::move(call));
        return calls;
    }

    TempDir dir;
    std::string project;
    standin::ToolFolder tools;
    // Only the simulator beside the compiler is found: no variable names
    // one, and the tool cache holds none.
    const ScopedVariable noNamedSimulator{"KOBARU_SH_RUN", ""};
    const ScopedVariable emptyCache{"KOBARU_CACHE_DIR", dir.file("no-cache")};
};

TEST_F(KobaruMakeRun, TheExitStatusAndTheLastLineTellHowTheRunEnded) {
    const struct {
        const char* what;
        std::vector<std::string> options;
        const char* compiler;   // the stand-in compiler's script
        const char* simulator;  // the stand-in simulator's script; nullptr: none
        int status;
        std::string outEnd;  // what standard output ends with
        std::string lastErr;
    } cases[] = {
        {"the program's status",
         {"--run"},
         "output\n",
         "record\nout 3 checks failed\nexit 7\n",
         7,
         "\n3 checks failed\nプログラムが終了しました（終了コード 7）\n",
         "kobaru-make: プログラムの終了コード 7"},
        {"a passing test",
         {"--run"},
         "output\n",
         "record\nerr all checks passed\nexit 0\n",
         kMakeClean,
         "\nall checks passed\nプログラムが終了しました（終了コード 0）\n",
         "kobaru-make: プログラムの終了コード 0"},
        {"a time-out",
         {"--run-timeout", "1"},
         "output\n",
         "record\nout started\nsleep 60000\nout never\n",
         kRunTimedOut,
         "\nstarted\nプログラムを打ち切りました（制限時間 1 秒）\n",
         "kobaru-make: プログラムを打ち切りました（制限時間 1 秒）"},
        {"a simulator fault",
         {"--run-timeout=30"},
         "output\n",
         "record\nerr program stopped with signal 4 (Illegal instruction).\nexit 4\n",
         kRunCannotRun,
         "program stopped with signal 4 (Illegal instruction).\n"
         "** プログラムが異常終了しました: signal 4 (Illegal instruction)\n",
         "kobaru-make: プログラムが異常終了しました: signal 4 (Illegal instruction)"},
        {"no simulator",
         {"--run"},
         "output\n",
         nullptr,
         kRunCannotRun,
         MissingSimulatorLine(kSimulatorRunner) + "\n",
         "kobaru-make: プログラムを実行できませんでした"},
        {"a make with errors",
         {"--run"},
         "out main.c(3) : error: expected ';'\n",
         "record\nexit 0\n",
         kMakeFoundErrors,
         std::string(kNotRunForErrorsLine) + "\n",
         "kobaru-make: エラー 1 件、警告 0 件"},
        {"no --run",
         {},
         "output\n",
         "record\nexit 7\n",
         kMakeClean,
         "\n",
         "kobaru-make: エラー 0 件、警告 0 件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(tools.LogPath());
        tools.Script("SHC", c.compiler);
        fs::remove(tools.Path("sh-elf-run"));
        if (c.simulator) {
            tools.Add("sh-elf-run");
            tools.Script("sh-elf-run", c.simulator);
        }
        const Result r = Run(c.options);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_TRUE(r.out.ends_with(c.outEnd)) << r.out;
        EXPECT_EQ(LastLine(r.err), c.lastErr) << r.err;
        const bool ran = c.simulator && c.status != kMakeFoundErrors && !c.options.empty();
        EXPECT_EQ(SimulatorCalls().size(), ran ? 1u : 0u);
        // A program that was ended is no more.
        for (const standin::Call& call : SimulatorCalls())
            EXPECT_NE(::kill(call.Pid(), 0), 0) << "the simulator runs on";
    }
}

// A Ctrl+C while the program runs ends it, and kobaru-make says that it was
// stopped, as for a stopped make.
TEST_F(KobaruMakeRun, AnInterruptEndsTheProgramAsAStoppedMake) {
    tools.Script("sh-elf-run", "record\nout started\ntouch running\nsleep 60000\nout never\n");
    const Result r = Run({"--run"}, [](pid_t make) { ::kill(make, SIGINT); });
    EXPECT_EQ(r.status, kMakeCannotRun) << r.out << r.err;
    EXPECT_TRUE(r.out.ends_with("\nstarted\nプログラムを中止しました\n")) << r.out;
    EXPECT_EQ(LastLine(r.err), "kobaru-make: プログラムを中止しました") << r.err;
    const auto calls = SimulatorCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(::kill(calls[0].Pid(), 0), 0) << "the simulator runs on";
}

}  // namespace
}  // namespace kobaru
