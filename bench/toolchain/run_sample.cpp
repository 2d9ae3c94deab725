// bench_toolchain_run [ROUNDS [FOLDER [PROJECT]]]
//
// A program that uses the C library (PROJECT of FOLDER: calc.prj of
// samples/prj00 by default, copied to a temporary folder with the samples'
// start-up routine and made once) run in the real SuperH simulator four
// ways, each round back to back in turns:
//   by hand        sh-elf-run <program>.abs, started in the project's folder
//                  with its output read from a pipe, as a shell would;
//   kobaru-make    kobaru-make --run --changed <project>, its output read
//                  from a pipe the same way (a make of what changed finds
//                  everything up to date, then runs the program);
//   window's run   the run sequence behind "実行" over the process tool
//                  runner: the make of what changed, then the program with
//                  its output streamed into a pane;
//   program alone  the run sequence's program part (RunProgram) without
//                  the make, which tells the run's own cost from the
//                  make's.
// Prints the medians, the per-round ratios to the run by hand (goal for
// kobaru-make's and the window's run: at most 1.05), the time each adds to
// it, and the load. What they add is about the same for every program (the
// start of kobaru-make, the make's look at what changed), so the ratio is
// near 1 for a program that runs a while (bench/toolchain/busy/busy.prj,
// which scripts/bench.sh runs too) and far from it for the sample, which
// ends in about a millisecond. The simulator is the one kobaru-make finds
// (KOBARU_SH_RUN, beside the compiler, or the tool cache); without it, or
// without the full compiler and the C library that the programs need, it
// says so and skips.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/BenchFigures.h"
#include "platform/ToolCache.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
#include "run/RunSequence.h"
#include "run/SimulatorPrograms.h"
#include "support/FakeResultPane.h"
#include "support/ScriptedUserPort.h"

extern char** environ;

namespace {

using namespace kobaru;
using namespace kobaru::bench;
namespace fs = std::filesystem;

class NoEvents : public IEventPump {
public:
    void ProcessPendingEvents() override {}
};

class NoStatus : public IStatusBar {
public:
    void SetActivityText(const std::string&) override {}
    void SetProjectText(const std::string&) override {}
};

struct Finished {
    int status = -1;  // the exit status, or -1 when it did not end by itself
    std::string output;
};

// Starts argv in `folder` with its standard output and error on one pipe,
// reads the pipe to its end and waits for the program.
Finished RunDrained(const std::vector<std::string>& args, const std::string& folder) {
    Finished result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char chunk[65536];
    ssize_t n;
    while (started && (n = ::read(fds[0], chunk, sizeof chunk)) != 0) {
        if (n > 0) result.output.append(chunk, static_cast<std::size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    ::close(fds[0]);
    int status = 0;
    if (started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// The last line of a program's output, its line break left out.
std::string LastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const std::size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

int Skip(const std::string& why) {
    std::printf("bench_toolchain_run: skipped: %s\n", why.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const fs::path sample = argc > 2 ? fs::path(argv[2]) : fs::path(KOBARU_SAMPLE_DIR);
    const std::string projectName = argc > 3 ? argv[3] : "calc.prj";
    const std::string bin = KOBARU_TOOLCHAIN_BIN;
    const std::string compiler = bin + "/SHC.exe";
    const std::string kobaruMake = bin + "/kobaru-make";

    const std::string simulator = FindSimulatorProgram(kSimulatorRunner, compiler);
    if (simulator.empty())
        return Skip(
            "the simulator sh-elf-run is not built (bash scripts/build-sh-sim.sh builds "
            "it into " +
            ToolCacheFolder() + ")");

    std::string pattern = (fs::temp_directory_path() / "kobaru-run-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root = pattern;
    const fs::path prj = root / "prj";
    fs::copy(sample, prj, fs::copy_options::recursive);
    if (!fs::exists(prj / "crt_exit.src"))
        fs::copy_file(fs::path(KOBARU_SAMPLE_DIR) / "crt_exit.src", prj / "crt_exit.src");
    const std::string settingsFile = (root / "empty.ini").string();
    std::ofstream{settingsFile};
    const std::string project = (prj / projectName).string();
    const std::string program = fs::path(project).replace_extension(".abs").string();
    struct RemoveRoot {
        fs::path root;
        ~RemoveRoot() {
            std::error_code ignored;
            fs::remove_all(root, ignored);
        }
    } removeRoot{root};

    // The make, once: what the runs find up to date.
    const std::vector<std::string> make = {kobaruMake, "--settings", settingsFile, "--changed",
                                           project};
    const Finished made = RunDrained(make, prj.string());
    if (made.status != 0)
        return Skip(projectName + " does not make (" + LastLine(made.output) +
                    "); it needs the full compiler and the C library (bash "
                    "scripts/build-sh-gcc.sh, then scripts/build-sh-newlib.sh)");

    const std::vector<std::string> byHand = {simulator, program};
    std::vector<std::string> viaMake = make;
    viaMake.insert(viaMake.end() - 1, "--run");
    const Finished first = RunDrained(byHand, prj.string());
    const std::string last = LastLine(first.output);
    if (first.status < 0 || last.rfind("program stopped with signal", 0) == 0) {
        std::fprintf(stderr, "%s does not run to its end in %s: %s\n", program.c_str(),
                     simulator.c_str(), last.c_str());
        return 1;
    }

    TAppSettings settings;
    settings.CompilerPath = compiler;
    settings.MakeChangedOnly = true;
    TProjectData data;
    testing::ScriptedUserPort user;
    if (!ReadProjectFile(project, data, settings.CompilerPath, user)) return 1;
    data.ProjectFile = project;
    data.WorkDir = prj.string();
    testing::FakeResultPane pane;
    NoStatus status;
    NoEvents pump;
    ProcessToolRunner runner;
    MakeState state;
    // The make's tools resolve the project's files from its folder, as the
    // window's current folder is the project's.
    fs::current_path(prj);

    enum Arm { kHand, kMake, kWindow, kProgram, kArms };
    const char* const names[kArms] = {"by hand (sh-elf-run)", "kobaru-make --run --changed",
                                      "window's run (RunSequence)", "program alone (RunProgram)"};
    const ToolRunPorts toolPorts{pump, pane, status, runner};
    std::vector<double> times[kArms], ratios[kArms], cpuRatios[kArms], added[kArms];
    for (int r = 0; r <= rounds; ++r) {
        double t[kArms] = {}, c[kArms] = {};
        for (int k = 0; k < kArms; ++k) {
            const int arm = (k + r) % kArms;
            int ended = -1;
            const double c0 = CpuSeconds();
            const auto t0 = Clock::now();
            if (arm == kHand) {
                ended = RunDrained(byHand, prj.string()).status;
            } else if (arm == kMake) {
                ended = RunDrained(viaMake, prj.string()).status;
            } else if (arm == kProgram) {
                pane.Clear();
                state.FirstRun = true;
                const ProgramRunResult ran =
                    RunProgram(toolPorts, state, false, simulator, program, prj.string(), {});
                if (ran.end == ProgramEnd::Exited) ended = ran.exitCode;
            } else {
                const std::optional<RunOutcome> ran =
                    RunSequence(MakePorts{user, pane, status, pump, runner, nullptr}, state)
                        .Run(settings, data);
                if (ran && ran->program && ran->program->end == ProgramEnd::Exited)
                    ended = ran->program->exitCode;
            }
            t[arm] = Seconds(Clock::now() - t0);
            c[arm] = CpuSeconds() - c0;
            if (ended != first.status) {
                std::fprintf(stderr, "%s: the program ended with %d, not %d\n", names[arm], ended,
                             first.status);
                return 1;
            }
        }
        if (r == 0) continue;  // the first round warms caches
        for (int arm = 0; arm < kArms; ++arm) {
            times[arm].push_back(t[arm]);
            ratios[arm].push_back(t[arm] / t[kHand]);
            added[arm].push_back(t[arm] - t[kHand]);
            cpuRatios[arm].push_back(c[arm] / c[kHand]);
        }
    }

    std::printf("%s in %s: exit status %d, %d rounds, load %s\n", projectName.c_str(),
                simulator.c_str(), first.status, rounds, LoadAverage().c_str());
    for (int arm = 0; arm < kArms; ++arm)
        std::printf("  %-30s median %6.1f ms  ratio %.3f  cpu ratio %.3f  adds %5.1f ms\n",
                    names[arm], Median(times[arm]) * 1e3, Median(ratios[arm]),
                    Median(cpuRatios[arm]), Median(added[arm]) * 1e3);
    std::printf("  goal: kobaru-make's and the window's run at most 1.05 of the run by hand\n");
    return 0;
}
