// Preview loading against file size, and the result font on a long log.
// Run: bench_dialogs (QT_QPA_PLATFORM=offscreen is set for the window parts).
// BM_LoadPreviewText should show the same time for every size: only the start
// of a file is read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "text/PreviewText.h"

#ifdef KOBARU_BENCH_GUI
#include <QApplication>
#include <QPlainTextEdit>

#include "dialogs/ResultPaneTools.h"
#endif

namespace {

std::filesystem::path BinaryFilePath(std::size_t size) {
    return std::filesystem::temp_directory_path() /
           ("kobaru_bench_preview_" + std::to_string(size) + ".bin");
}

const std::size_t kSizes[] = {16 << 10, 1 << 20, 64 << 20};

// Made once per size and removed when the run ends.
std::string BinaryFile(std::size_t size) {
    const auto path = BinaryFilePath(size);
    if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != size) {
        std::ofstream out(path, std::ios::binary);
        std::string chunk(1 << 20, '\0');
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>((i * 131) % 256);
        for (std::size_t left = size; left > 0;) {
            const std::size_t n = std::min(left, chunk.size());
            out.write(chunk.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
    }
    return path.string();
}

void BM_LoadPreviewText(benchmark::State& state) {
    const std::string path = BinaryFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kobaru::LoadPreviewText(path));
}
BENCHMARK(BM_LoadPreviewText)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMicrosecond);

#ifdef KOBARU_BENCH_GUI
// The worst preview: the full cap of binary bytes, mostly one long line.
void BM_ShowPreview(benchmark::State& state) {
    const QString text = QString::fromStdString(kobaru::LoadPreviewText(BinaryFile(64 << 20)));
    QPlainTextEdit preview;
    preview.setLineWrapMode(QPlainTextEdit::NoWrap);
    for (auto _ : state) preview.setPlainText(text);
}
BENCHMARK(BM_ShowPreview)->Unit(benchmark::kMillisecond);

class NoChoosers : public kobaru::IFontColorChoosers {
public:
    std::optional<kobaru::TextFont> ChooseResultFont(const kobaru::TextFont&) override {
        return {};
    }
    std::optional<QColor> ChooseColor(const QColor&) override { return {}; }
    std::optional<int> ChooseFontSize(const QFont&) override { return {}; }
};

// A build log of about a megabyte, then a new font for all of it.
void BM_ApplyResultFont(benchmark::State& state) {
    QString log;
    for (int i = 0; log.size() < (1 << 20); ++i)
        log += QStringLiteral("main.c(%1) : C2225 (E) Undeclared name \"x%1\"\n").arg(i);
    QPlainTextEdit pane;
    pane.setPlainText(log);
    NoChoosers choosers;
    kobaru::ResultPaneTools tools(&pane, choosers);
    int size = 10;
    for (auto _ : state) {
        size = size == 10 ? 12 : 10;
        tools.ApplyResultFont(
            kobaru::TextFont{QFont(QStringLiteral("Monospace"), size), Qt::white});
    }
}
BENCHMARK(BM_ApplyResultFont)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef KOBARU_BENCH_GUI
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    for (std::size_t size : kSizes) std::filesystem::remove(BinaryFilePath(size), ignored);
    return 0;
}
