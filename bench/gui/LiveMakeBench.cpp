// bench_gui_live_make [ROUNDS [overhead|output|run]]
//
// The make on the real main window (its result pane, status bar and event
// pump; real processes through the real tool runner), offscreen unless
// QT_QPA_PLATFORM says otherwise (xvfb-run with QT_QPA_PLATFORM=xcb for a
// real X server), in two measurements side by side:
//
// 1. Make overhead: 50 C sources with tools that end at once, from the press
//    of "メイク" until the window has painted the end, against a plain loop
//    that starts the same 52 programs with the same argv in the same folder
//    and waits for each (goal: at most 1.05).
// 2. Output: a megabyte (1,040,000 bytes, what one tool run can capture)
//    with 8,000 diagnostic lines, against a bare setPlainText of the same
//    text into a plain QPlainTextEdit, all shown and painted: streamed into
//    the window's pane in read-sized pieces with the window's events handled
//    between them, coloured and scanned (goal: at most 1.5); and the whole
//    make of one compiler printing it, processes included. The memory each
//    keeps per MiB of log is given too (goal: at most 3 MB): the heap it
//    holds, large blocks included (whether touched or not), and the growth
//    of the resident set.
// 3. A program's output: the same megabyte printed by a process, streamed
//    into the window's pane with the window's events handled meanwhile and
//    painted, once through the run of a program ("実行": the simulator's
//    part, RunProgram) and once through the make's own tool output path
//    (RunToolWithStatus), same process, same pane (goal: the run at most 1.5
//    times the make's path).
//
// Each round times both arms back to back, in alternating order, and the
// ratio is taken per round; the medians are printed with the load average.
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "app/TForm1.h"
#include "common/BenchFigures.h"
#include "diag/ResultScan.h"
#include "make/CommandLines.h"
#include "make/ToolOutputStream.h"
#include "platform/CommandLineSplit.h"
#include "platform/ProgramStarter.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
#include "run/ProgramRun.h"
#include "widgets/QtEventPump.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/QtUserPort.h"

extern char** environ;

namespace {

using namespace kobaru;
namespace fs = std::filesystem;
using namespace kobaru::bench;

constexpr std::size_t kOutputSize = 1040000;

// What the process holds, after giving back what it can.
struct Memory {
    double heap = 0;      // allocated by malloc, large (mapped) blocks included
    double resident = 0;  // resident set
};
Memory MemoryInUse() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    Memory m;
    m.heap = static_cast<double>(info.uordblks + info.hblkhd);
    long size = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    m.resident = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
    return m;
}

// A megabyte of compiler output (1,040,000 bytes, just below what one tool
// run captures): 8,000 diagnostic lines of both forms and all severities
// among plain lines.
std::string MakeOutput() {
    static const char* const kForms[] = {
        ") : error: expected ';' before 'return'",
        ") : warning: unused variable 'x' [-Wunused-variable]",
        ") : note: each undeclared identifier is reported only once",
        ") : 2225 (E) Undeclared name \"count\"",
        ") : 1300 (W) Function \"f\" not declared",
    };
    std::string out = "SuperH RISC engine C/C++ Compiler\n";
    const std::string filler(40, '-');
    int diagnostics = 0;
    while (diagnostics < 8000) {
        out += "/work/prj/src/module" + std::to_string(diagnostics % 97) + ".c(" +
               std::to_string(100 + diagnostics) + kForms[diagnostics % 5] + "\n";
        ++diagnostics;
        out += "  in function f" + std::to_string(diagnostics) + " " + filler + "\n";
    }
    while (out.size() < kOutputSize) out += "   plain trailer " + filler + "\n";
    out.resize(kOutputSize);
    out.back() = '\n';
    return out;
}

// A program folder beside a tool folder and a project, and the main window
// on them with the program's own ports.
class Bench {
public:
    Bench(const fs::path& root, int sources, const std::string& compiler) : root_(root) {
        const fs::path bin = root / "bin";
        const fs::path tools = root / "tools";
        const fs::path prj = root / "prj";
        for (const fs::path& p : {bin, tools, prj}) fs::create_directories(p);
        fs::create_symlink(compiler, tools / "SHC.exe");
        for (const char* name : {"asmsh", "lnk", "cnvs"})
            fs::create_symlink(KOBARU_NOOP_TOOL, tools / name);
        TProjectData data;
        for (int i = 0; i < sources; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "src%03d.c", i);
            data.SrcFiles.push_back((prj / name).string());
        }
        data.Options.CpuType = "sh4";
        data.Options.ObjType = "machinecode";
        data.Options.CmpOptim = 1;
        const std::string project = (prj / "bench.prj").string();
        WriteProjectFile(project, data, user_);
        std::ofstream((bin / "kobaru.ini").string(), std::ios::binary)
            << "[Setting]\r\nCompilerPath=" << (tools / "SHC.exe").string()
            << "\r\nObjConv=1\r\nProjectFile=" << project << "\r\n";
        form_ = std::make_unique<TForm1>(TForm1Ports{user_, files_, runner_, starter_},
                                         (bin / "kobaru").string());
        user_.SetParentWidget(form_.get());
        form_->resize(600, 380);
        form_->show();
        QCoreApplication::processEvents();

        TAppSettings settings = form_->AppSettings;
        const TProjectData& p = form_->ProjectData;
        for (const auto& entry : p.SrcFiles)
            argvs_.push_back(SplitCommandLine(CompilerCommandLine(settings, p, entry)));
        argvs_.push_back(SplitCommandLine(LinkerCommandLine(settings, p)));
        argvs_.push_back(SplitCommandLine(ConverterCommandLine(settings, p)));
    }
    ~Bench() {
        form_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The press of "メイク" until the window has painted what the make left.
    void Make() {
        form_->Button1Click();
        QCoreApplication::processEvents();
    }
    void Plain() { PlainLoop(argvs_, (root_ / "prj").string()); }
    ResultPaneEdit* Pane() const { return form_->findChild<ResultPaneEdit*>("RichEdit1"); }
    StatusBarPanels* Status() const { return form_->findChild<StatusBarPanels*>("StatusBar1"); }
    std::size_t Programs() const { return argvs_.size(); }

private:
    fs::path root_;
    QtUserPort user_;
    QtFileDialogs files_;
    ProcessToolRunner runner_;
    DetachedProgramStarter starter_;
    std::unique_ptr<TForm1> form_;
    std::vector<std::vector<std::string>> argvs_;
};

fs::path TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "kobaru-live-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::exit(1);
    return pattern;
}

void MakeOverhead(int rounds) {
    Bench bench(TempRoot(), 50, KOBARU_NOOP_TOOL);
    bench.Make();
    bench.Plain();
    std::vector<double> makeTimes, plainTimes, ratios, cpuRatios;
    for (int r = 0; r < rounds; ++r) {
        double t[2] = {0, 0}, c[2] = {0, 0};
        for (int arm = 0; arm < 2; ++arm) {
            const bool makeArm = (arm == 0) == (r % 2 == 0);
            const double c0 = CpuSeconds();
            const double s0 = CpuSeconds(CpuOf::Self);
            const auto t0 = Clock::now();
            if (makeArm)
                bench.Make();
            else
                bench.Plain();
            t[makeArm ? 0 : 1] = Seconds(Clock::now() - t0);
            c[makeArm ? 0 : 1] = CpuSeconds() - c0;
            if (getenv("CPUDBG"))
                std::fprintf(stderr, "%s wall %.1f self %.1f children %.1f\n",
                             makeArm ? "make " : "plain", t[makeArm ? 0 : 1] * 1e3,
                             (CpuSeconds(CpuOf::Self) - s0) * 1e3,
                             (c[makeArm ? 0 : 1] - (CpuSeconds(CpuOf::Self) - s0)) * 1e3);
        }
        makeTimes.push_back(t[0]);
        plainTimes.push_back(t[1]);
        ratios.push_back(t[0] / t[1]);
        cpuRatios.push_back(c[0] / c[1]);
    }
    const double m = Median(makeTimes), p = Median(plainTimes);
    std::printf("make overhead on the window: 50 sources, %zu programs, %d rounds, load %s\n",
                bench.Programs(), rounds, LoadAverage().c_str());
    std::printf("  window make   median %.1f ms (%.0f us per program)\n", m * 1e3,
                m * 1e6 / static_cast<double>(bench.Programs()));
    std::printf("  plain loop    median %.1f ms (%.0f us per program)\n", p * 1e3,
                p * 1e6 / static_cast<double>(bench.Programs()));
    std::printf("  ratio         %.3f median of per-round wall-clock ratios (goal <= 1.05)\n",
                Median(ratios));
    std::printf("  cpu ratio     %.3f median of per-round CPU time ratios, ours and the tools'\n",
                Median(cpuRatios));
}

void StreamedOutput(int rounds) {
    const fs::path root = TempRoot();
    const std::string output = MakeOutput();
    const fs::path printer = root / "printer";
    fs::create_directories(printer);
    // The compiler prints the log: a shell script around cat, in its folder.
    std::ofstream(printer / "log.txt", std::ios::binary) << output;
    {
        std::ofstream script(printer / "print", std::ios::binary);
        script << "#!/bin/sh\nexec cat " << (printer / "log.txt").string() << "\n";
    }
    fs::permissions(printer / "print", fs::perms::owner_all);
    Bench bench(root / "window", 1, (printer / "print").string());
    ResultPaneEdit* pane = bench.Pane();
    StatusBarPanels* status = bench.Status();

    const QString text = QString::fromStdString(output);
    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.resize(600, 380);
    bare.show();
    QCoreApplication::processEvents();

    // The window's part of a make alone: the output in read-sized pieces
    // through the make's stream into the window's pane, the window's events
    // handled between pieces, then the scan with the window's status bar.
    QtEventPump pump([pane] { pane->Flush(); });
    const std::size_t chunk = CaptureChunkSize(kCaptureCapacity);
    const auto streamAndScan = [&] {
        ToolOutputStream stream(*pane);
        for (std::size_t at = 0; at < output.size(); at += chunk) {
            stream.Feed(std::string_view(output).substr(at, chunk));
            pump.ProcessPendingEvents();
        }
        stream.Finish();
        ScanResults(*pane, *status);
        QCoreApplication::processEvents();
    };

    enum Arm { kBare, kPane, kMake, kArms };
    const char* const names[kArms] = {"bare setPlainText", "pane: streamed, coloured, scanned",
                                      "whole make in the window"};
    std::vector<double> times[kArms], ratios[kArms];
    Memory kept[kArms];
    for (int r = 0; r <= rounds; ++r) {
        double t[kArms] = {0, 0, 0};
        for (int k = 0; k < kArms; ++k) {
            const int arm = (k + r) % kArms;
            if (arm == kBare)
                bare.clear();
            else
                pane->Clear();
            QCoreApplication::processEvents();
            const Memory before = MemoryInUse();
            const auto t0 = Clock::now();
            if (arm == kBare) {
                bare.setPlainText(text);
                QCoreApplication::processEvents();
            } else if (arm == kPane) {
                streamAndScan();
            } else {
                bench.Make();
            }
            t[arm] = Seconds(Clock::now() - t0);
            const Memory after = MemoryInUse();
            kept[arm] = {after.heap - before.heap, after.resident - before.resident};
            if (arm != kBare && !pane->Text().startsWith(text)) {
                std::fprintf(stderr, "the pane does not hold the output (%s)\n", names[arm]);
                std::exit(1);
            }
        }
        if (r == 0) continue;  // the first round warms caches
        for (int arm = 0; arm < kArms; ++arm) {
            times[arm].push_back(t[arm]);
            ratios[arm].push_back(t[arm] / t[kBare]);
        }
    }
    const double mib = static_cast<double>(output.size()) / (1 << 20);
    std::printf("output: %zu bytes, 8,000 diagnostics, %d rounds, load %s\n", output.size(), rounds,
                LoadAverage().c_str());
    for (int arm = 0; arm < kArms; ++arm)
        std::printf(
            "  %-36s median %6.1f ms  ratio %.3f  per MiB: heap %.2f MB, resident %.2f MB\n",
            names[arm], Median(times[arm]) * 1e3, Median(ratios[arm]), kept[arm].heap / 1e6 / mib,
            kept[arm].resident / 1e6 / mib);
    std::printf("  goals: the pane's ratio <= 1.5, at most 3 MB per MiB of log\n");
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void ProgramOutput(int rounds) {
    const fs::path root = TempRoot();
    const std::string output = MakeOutput();
    const fs::path printer = root / "printer";
    fs::create_directories(printer);
    // The program prints the megabyte: a shell script around cat, standing
    // for the simulator with a program that prints.
    std::ofstream(printer / "log.txt", std::ios::binary) << output;
    {
        std::ofstream script(printer / "sh-elf-run", std::ios::binary);
        script << "#!/bin/sh\nexec cat " << (printer / "log.txt").string() << "\n";
    }
    fs::permissions(printer / "sh-elf-run", fs::perms::owner_all);
    const std::string simulator = (printer / "sh-elf-run").string();
    const std::string program = (printer / "prog.abs").string();

    Bench bench(root / "window", 1, KOBARU_NOOP_TOOL);
    ResultPaneEdit* pane = bench.Pane();
    StatusBarPanels* status = bench.Status();
    QtEventPump pump([pane] { pane->Flush(); });
    ProcessToolRunner runner;
    const ToolRunPorts ports{pump, *pane, *status, runner};
    const ToolCommand command = SimulatorCommand(simulator, program);
    auto buffer = std::make_unique_for_overwrite<char[]>(kCaptureBufferSize);
    const QString text = QString::fromStdString(output);

    enum Arm { kMake, kRun, kArms };
    const char* const names[kArms] = {"make's tool output path", "program run (RunProgram)"};
    std::vector<double> times[kArms], ratios;
    for (int r = 0; r <= rounds; ++r) {
        double t[kArms] = {0, 0};
        for (int k = 0; k < kArms; ++k) {
            const int arm = (k + r) % kArms;
            pane->Clear();
            QCoreApplication::processEvents();
            MakeState state;
            state.FirstRun = true;  // no blank line before the output
            const auto t0 = Clock::now();
            if (arm == kMake) {
                RunToolWithStatus(ports, state, false, command, printer.string(), buffer.get(),
                                  kCaptureCapacity);
            } else {
                RunProgram(ports, state, false, simulator, program, printer.string(), {});
            }
            QCoreApplication::processEvents();
            t[arm] = Seconds(Clock::now() - t0);
            if (!pane->Text().startsWith(text)) {
                std::fprintf(stderr, "the pane does not hold the output (%s)\n", names[arm]);
                std::exit(1);
            }
        }
        if (r == 0) continue;  // the first round warms caches
        for (int arm = 0; arm < kArms; ++arm) times[arm].push_back(t[arm]);
        ratios.push_back(t[kRun] / t[kMake]);
    }
    std::printf("a program's output: %zu bytes printed by a process, %d rounds, load %s\n",
                output.size(), rounds, LoadAverage().c_str());
    for (int arm = 0; arm < kArms; ++arm)
        std::printf("  %-36s median %6.1f ms\n", names[arm], Median(times[arm]) * 1e3);
    std::printf("  ratio %.3f median of per-round ratios, run / make's path (goal <= 1.5)\n",
                Median(ratios));
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string only = argc > 2 ? argv[2] : "";
    if (only.empty() || only == "overhead") MakeOverhead(rounds);
    if (only.empty() || only == "output") StreamedOutput(std::max(3, rounds / 2));
    if (only.empty() || only == "run") ProgramOutput(rounds);
    return 0;
}
