// The end of a make on the real window parts: the captured output appended
// to the result pane and scanned (every diagnostic underlined, the first one
// selected, the status bar counting lines), against a bare setPlainText of the
// same text into a plain QPlainTextEdit. Both widgets are shown and the
// pending paints are handled inside the timing, so work the pane defers to
// the event loop is counted too.
//
// Run: bench_gui_result_pane (offscreen unless QT_QPA_PLATFORM says otherwise).
// The last line printed is the ratio of the two median times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <cstdio>
#include <map>
#include <string>

#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "diag/ResultScan.h"

namespace {

// 1 MiB of compiler-like output, every second line a diagnostic with a place
// (10,000 of them); the first diagnostic comes after a few plain lines.
const std::string& MakeOutput() {
    static const std::string text = [] {
        std::string out;
        const std::string filler(12, '-');
        for (int i = 0; i < 3; ++i) out += "SuperH RISC engine C/C++ Compiler Ver. 9.0\n";
        int diagnostics = 0;
        while (diagnostics < 10000) {
            out += "C:\\work\\src\\mod" + std::to_string(diagnostics % 97) + ".c(" +
                   std::to_string(100 + diagnostics) + ") : 2225 (E) Undeclared name\n";
            ++diagnostics;
            out += "  in main, statement " + std::to_string(diagnostics) + " " + filler + "\n";
        }
        while (out.size() < (1u << 20)) out += "   plain trailer " + filler + "\n";
        out.resize(1u << 20);
        out.back() = '\n';
        return out;
    }();
    return text;
}

void BM_SetPlainText(benchmark::State& state) {
    const QString text = QString::fromStdString(MakeOutput());
    QPlainTextEdit pane;
    pane.setLineWrapMode(QPlainTextEdit::NoWrap);
    pane.resize(600, 400);
    pane.show();
    for (auto _ : state) {
        pane.setPlainText(text);
        QCoreApplication::processEvents();
        state.PauseTiming();
        pane.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_AppendAndScan(benchmark::State& state) {
    const std::string& text = MakeOutput();
    QMainWindow window;
    auto* pane = new kobaru::ResultPaneEdit;
    auto* status = new kobaru::StatusBarPanels;
    window.setCentralWidget(pane);
    window.setStatusBar(status);
    window.resize(600, 400);
    window.show();
    int lines = 0;
    for (auto _ : state) {
        pane->AppendText(text);
        kobaru::ScanResults(*pane, *status);
        QCoreApplication::processEvents();
        state.PauseTiming();
        lines = pane->LineCount();
        if (!pane->LineUnderlined(3) || pane->CaretLine() != 3)
            state.SkipWithError("scan result wrong");
        pane->Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}

BENCHMARK(BM_SetPlainText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AppendAndScan)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Keeps the medians to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.medians["BM_SetPlainText"];
    const double scanned = reporter.medians["BM_AppendAndScan"];
    if (bare > 0 && scanned > 0)
        std::printf("append + scan / setPlainText = %.2f (median %.1f ms / %.1f ms)\n",
                    scanned / bare, scanned, bare);
    benchmark::Shutdown();
    return 0;
}
