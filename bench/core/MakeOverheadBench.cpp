// bench_make_overhead [ROUNDS]
//
// What a make costs on top of the tools it starts: a project of 200 C
// sources is made through the make sequence with tools that end at once, and
// the same 202 programs (200 compiles, the link, the conversion) are started
// one after another by a plain loop with the same argv in the same folder,
// waiting for each. The medians and the ratio are printed (goal: at most
// 1.10).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/BenchFigures.h"
#include "make/CommandLines.h"
#include "make/MakeSequence.h"
#include "platform/CommandLineSplit.h"
#include "platform/ToolRunner.h"
#include "support/FakeResultPane.h"
#include "support/ScriptedUserPort.h"

extern char** environ;

namespace {

using namespace kobaru;
namespace fs = std::filesystem;
using namespace kobaru::bench;

constexpr int kSources = 200;

class NoEvents : public IEventPump {
public:
    void ProcessPendingEvents() override {}
};

class NoStatus : public IStatusBar {
public:
    void SetActivityText(const std::string&) override {}
    void SetProjectText(const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    std::string pattern = (fs::temp_directory_path() / "kobaru-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root = pattern;
    const fs::path bin = root / "bin";
    const fs::path prj = root / "prj";
    fs::create_directories(bin);
    fs::create_directories(prj);
    for (const char* name : {"SHC.exe", "asmsh", "lnk", "cnvs"})
        fs::create_symlink(KOBARU_NOOP_TOOL, bin / name);

    TAppSettings settings;
    settings.CompilerPath = (bin / "SHC.exe").string();
    settings.ObjConv = true;
    TProjectData project;
    project.ProjectFile = (prj / "bench.prj").string();
    project.WorkDir = prj.string();
    project.Options.CpuType = "sh4";
    project.Options.ObjType = "machinecode";
    project.Options.CmpOptim = 1;
    for (int i = 0; i < kSources; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "src%03d.c", i);
        project.SrcFiles.push_back((prj / name).string());
    }

    std::vector<std::vector<std::string>> argvs;
    for (const auto& entry : project.SrcFiles)
        argvs.push_back(SplitCommandLine(CompilerCommandLine(settings, project, entry)));
    argvs.push_back(SplitCommandLine(LinkerCommandLine(settings, project)));
    argvs.push_back(SplitCommandLine(ConverterCommandLine(settings, project)));

    testing::ScriptedUserPort user;
    testing::FakeResultPane pane;
    NoStatus status;
    NoEvents pump;
    ProcessToolRunner runner;
    MakeState state;
    MakeSequence make(MakePorts{user, pane, status, pump, runner, nullptr}, state);

    // One of each first, so caches are warm for both.
    make.Run(settings, project);
    PlainLoop(argvs, prj.string());

    // The machine may be busy with other work: each round times both arms
    // back to back (in alternating order) and the ratio is taken per round,
    // so a load that comes and goes shifts both sides of a ratio alike.
    std::vector<double> makeTimes, plainTimes, ratios, cpuRatios;
    for (int r = 0; r < rounds; ++r) {
        double m = 0, p = 0, mc = 0, pc = 0;
        for (int arm = 0; arm < 2; ++arm) {
            const bool makeArm = (arm == 0) == (r % 2 == 0);
            const double c0 = CpuSeconds();
            const auto t0 = Clock::now();
            if (makeArm)
                make.Run(settings, project);
            else
                PlainLoop(argvs, prj.string());
            const double t = Seconds(Clock::now() - t0);
            const double c = CpuSeconds() - c0;
            (makeArm ? m : p) = t;
            (makeArm ? mc : pc) = c;
        }
        makeTimes.push_back(m);
        plainTimes.push_back(p);
        ratios.push_back(m / p);
        cpuRatios.push_back(mc / pc);
    }
    fs::remove_all(root);

    const double m = Median(makeTimes), p = Median(plainTimes);
    std::printf("make overhead: %d sources, %zu programs per make, %d rounds, load average %s\n",
                kSources, argvs.size(), rounds, LoadAverage().c_str());
    std::printf("  make sequence  median %.1f ms (%.0f us per program)\n", m * 1e3,
                m * 1e6 / argvs.size());
    std::printf("  plain loop     median %.1f ms (%.0f us per program)\n", p * 1e3,
                p * 1e6 / argvs.size());
    std::printf("  ratio          %.3f median of per-round wall-clock ratios (goal <= 1.10)\n",
                Median(ratios));
    std::printf("  cpu ratio      %.3f median of per-round CPU time ratios, ours and the tools'\n",
                Median(cpuRatios));
    if (user.Beeps() != rounds + 1 || !user.Notices().empty()) {
        std::fprintf(stderr, "a make did not run to its end\n");
        return 1;
    }
    return 0;
}
