// bench_gui_debug_step [ROUNDS]
//
// The debugger on the real main window (offscreen unless QT_QPA_PLATFORM says
// otherwise), over the real sh-elf-gdb and its simulator, on the SH-2 sample
// (sample_sh2.prj of samples/prj00, copied to a temporary folder; its main
// loops for ever, so it can be stepped without end):
//
// 1. A step: F10 on the window, from the command until the view is updated
//    and painted (source line, variables, registers), against the same
//    program stepped by hand in GDB/MI (-exec-next written to a gdb of our
//    own and its *stopped read back) as the floor. Goal: at most 100 ms
//    median; the ratio to the floor is printed.
// 2. The start: デバッグ開始 until the session stops at main (a make that
//    finds everything up to date first), against gdb's own time to the same
//    stop by hand (start, load into the simulator, run to main). Goal: at
//    most 1.2 times.
//
// Each round times both arms back to back, in alternating order; the ratio
// is taken per round and the medians are printed with the load average.
// Without the full compiler or the simulator it says so and skips.
#include <QApplication>
#include <QDockWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/TForm1.h"
#include "common/BenchFigures.h"
#include "debug/MiRecord.h"
#include "platform/InteractiveProcess.h"
#include "platform/ProgramStarter.h"
#include "platform/ToolRunner.h"
#include "run/SimulatorPrograms.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/QtUserPort.h"

namespace {

using namespace kobaru;
using namespace kobaru::bench;
namespace fs = std::filesystem;

// gdb driven by hand: a command written, lines read until one starts with
// `until`.
class HandGdb {
public:
    bool Start(const std::string& gdb, const std::string& folder) {
        int error = 0;
        return process_.Start(gdb, {"--interpreter=mi3", "-nx", "-q"}, folder, error);
    }
    bool Send(const std::string& command, const std::string& until) {
        if (!process_.Write(command + "\n")) return false;
        for (;;) {
            std::size_t end;
            while ((end = pending_.find('\n')) != std::string::npos) {
                const std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (line.rfind(until, 0) == 0) return true;
            }
            if (process_.Read(pending_, std::chrono::seconds(10)) !=
                InteractiveProcess::ReadResult::Data)
                return false;
        }
    }
    // Loaded into the simulator and stopped at main.
    bool ToMain(const std::string& program) {
        return Send("-file-exec-and-symbols " + MiQuote(program), "^done") &&
               Send("-target-select sim", "^connected") && Send("-target-download", "^done") &&
               Send("-break-insert -t main", "^done") && Send("-exec-run", "*stopped");
    }

private:
    InteractiveProcess process_;
    std::string pending_;
};

class Window {
public:
    explicit Window(const fs::path& root) {
        const fs::path bin = root / "bin";
        fs::create_directories(bin);
        fs::copy(KOBARU_SAMPLE_DIR, root / "prj", fs::copy_options::recursive);
        project_ = (root / "prj" / "sample_sh2.prj").string();
        std::ofstream((bin / "kobaru.ini").string(), std::ios::binary)
            << "[Setting]\r\nCompilerPath=" << KOBARU_TOOLCHAIN_BIN
            << "/SHC.exe\r\nProjectFile=" << project_ << "\r\n";
        form_ = std::make_unique<TForm1>(TForm1Ports{user_, files_, runner_, starter_},
                                         (bin / "kobaru").string());
        user_.SetParentWidget(form_.get());
        form_->resize(1000, 700);
        form_->show();
        QCoreApplication::processEvents();
    }
    bool Live() const { return !form_->findChild<QDockWidget*>("DebugDock")->isHidden(); }
    void Start() {
        form_->DebugStartClick();
        QCoreApplication::processEvents();
    }
    void Step() {
        form_->StepOverClick();
        QCoreApplication::processEvents();
    }
    void End() {
        form_->DebugEndClick();
        QCoreApplication::processEvents();
    }
    std::string Program() const { return fs::path(project_).replace_extension(".abs").string(); }
    std::string Folder() const { return fs::path(project_).parent_path().string(); }

private:
    std::string project_;
    QtUserPort user_;
    QtFileDialogs files_;
    ProcessToolRunner runner_;
    DetachedProgramStarter starter_;
    std::unique_ptr<TForm1> form_;
};

template <class Arm>
double Timed(Arm&& arm) {
    const auto start = Clock::now();
    arm();
    return Seconds(Clock::now() - start);
}

void Report(const char* what, const std::vector<double>& ours, const std::vector<double>& floor,
            const std::vector<double>& ratios, const char* goal) {
    std::printf("%s: window %.2f ms, by hand %.2f ms (medians), ratio %.2f (goal: %s)\n", what,
                Median(ours) * 1000, Median(floor) * 1000, Median(ratios), goal);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::string gdb =
        FindSimulatorProgram(kSimulatorDebugger, std::string(KOBARU_TOOLCHAIN_BIN) + "/SHC.exe");
    if (gdb.empty()) {
        std::printf("skipped: %s\n", MissingSimulatorLine(kSimulatorDebugger).c_str());
        return 0;
    }
    std::string pattern = (fs::temp_directory_path() / "kobaru-debug-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root = pattern;
    {
        Window window(root);
        window.Start();  // makes the sample
        if (!window.Live()) {
            std::printf("skipped: the SH-2 sample could not be debugged (the full compiler?)\n");
            return 0;
        }
        HandGdb hand;
        if (!hand.Start(gdb, window.Folder()) || !hand.ToMain(window.Program())) return 1;

        std::vector<double> ours, floor, ratios;
        for (int r = 0; r < rounds; ++r) {
            double t[2] = {0, 0};
            for (int arm = 0; arm < 2; ++arm) {
                if ((arm == 0) == (r % 2 == 0))
                    t[0] = Timed([&] { window.Step(); });
                else
                    t[1] = Timed([&] { hand.Send("-exec-next", "*stopped"); });
            }
            ours.push_back(t[0]);
            floor.push_back(t[1]);
            ratios.push_back(t[0] / t[1]);
        }
        Report("step (F10)", ours, floor, ratios, "at most 100 ms");
        window.End();

        ours.clear(), floor.clear(), ratios.clear();
        const int starts = std::max(3, rounds / 3);
        for (int r = 0; r < starts; ++r) {
            double t[2] = {0, 0};
            for (int arm = 0; arm < 2; ++arm) {
                if ((arm == 0) == (r % 2 == 0)) {
                    t[0] = Timed([&] { window.Start(); });
                    window.End();
                } else {
                    t[1] = Timed([&] {
                        HandGdb fresh;
                        if (fresh.Start(gdb, window.Folder())) fresh.ToMain(window.Program());
                    });
                }
            }
            ours.push_back(t[0]);
            floor.push_back(t[1]);
            ratios.push_back(t[0] / t[1]);
        }
        Report("start to main", ours, floor, ratios, "at most 1.2");
        std::printf("load %s\n", LoadAverage().c_str());
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
