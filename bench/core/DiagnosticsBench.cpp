// The diagnostic parser over a megabyte of mixed tool output, line by line,
// and the end-of-make scan over the same text in an in-memory result pane.
// Both report bytes per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "diag/DiagnosticParser.h"
#include "diag/ResultScan.h"
#include "support/FakeResultPane.h"

namespace {

using namespace kobaru;

// Compiler chatter, diagnostics with and without a place, near misses, long
// lines and Japanese text, repeated to a mebibyte.
std::vector<std::string> MixedLog() {
    const std::vector<std::string> kinds = {
        "SH C/C++ Compiler Ver. 9.04",
        "C:\\work\\prj1\\main.c(120) : 2225 (W) Undeclared function \"sub\" is called",
        "/home/user/work/prj1/source/driver/uart.c(7): error: expected ';' before '}' token",
        "** 3 errors, 2 warnings",
        "(0) Total error(s)",
        "Options (a) set: no",
        "main.c(12x): not a diagnostic",
        "   /work/prj1/表示/画面.c(45) : 警告: 使われていない変数",
        "Linkage editor: " + std::string(300, '-'),
        "",
        std::string(8, ' ') + "mov.l   @(4,r15),r1",
    };
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    for (std::size_t i = 0; bytes < (1u << 20); ++i) {
        const std::string& line = kinds[i % kinds.size()];
        lines.push_back(line);
        bytes += line.size() + 1;
    }
    return lines;
}

std::size_t Bytes(const std::vector<std::string>& lines) {
    std::size_t n = 0;
    for (const auto& l : lines) n += l.size() + 1;
    return n;
}

void BM_ParseDiagnosticLine(benchmark::State& state) {
    const auto lines = MixedLog();
    for (auto _ : state) {
        int places = 0;
        for (const auto& line : lines) places += ParseDiagnosticLine(line).HasPlace();
        benchmark::DoNotOptimize(places);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(lines)));
}
BENCHMARK(BM_ParseDiagnosticLine)->Unit(benchmark::kMillisecond);

// The status text is formatted for every line, as on the window; only
// storing it is left out.
class DiscardingStatusBar : public IStatusBar {
public:
    void SetActivityText(const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
    }
    void SetProjectText(const std::string&) override {}
};

void BM_ScanResults(benchmark::State& state) {
    const auto lines = MixedLog();
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    testing::FakeResultPane pane;
    pane.SetText(text);
    DiscardingStatusBar status;
    for (auto _ : state) {
        pane.underlined.clear();
        ScanResults(pane, status);
        benchmark::DoNotOptimize(pane.selectedLine);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ScanResults)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
