#!/usr/bin/env bash
# Builds and runs every benchmark:
#   bash scripts/bench.sh            (BUILD_DIR defaults to build-bench)
# - bench_core: the diagnostic parser and the result scan over a megabyte of
#   mixed tool output, in bytes per second;
# - bench_make_overhead: a make of 200 sources with tools that end at once
#   against a plain loop starting the same programs, as a ratio (goal <= 1.10);
# - bench_gui_live_make: the make on the real window against a plain loop of
#   the same programs (goal <= 1.05), and a megabyte of output streamed,
#   coloured and scanned against a bare setPlainText (goal <= 1.5, at most
#   3 MB per MiB of log), and a program's megabyte of output through the run
#   against the make's own tool output path (goal <= 1.5); bench_gui_startup:
#   start to first paint against a bare Qt main window (goal <= 1.3); under
#   xvfb-run with QT_QPA_PLATFORM=xcb they run on a real X server;
# - bench_toolchain_run: the C library sample run in the real simulator
#   through kobaru-make --run and the window's run against sh-elf-run by hand
#   (goal <= 1.05), for the sample and for a program that computes a while
#   (bench/toolchain/busy); it skips where the simulator is not built;
# - bench_gui_debug_step: a debugger step (F10) on the window against
#   -exec-next by hand (goal: at most 100 ms), and the start to main against
#   gdb's own (goal <= 1.2);
# - the other groups under bench/ (dialogs, the result pane on real widgets,
#   the sample's make over the GNU tools) when they are built.
# Figures on a busy machine are noisy; the make overhead prints the load.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOBARU_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

run() {
  echo
  echo "== $*"
  "$@"
}

run "$build/bench/core/bench_core"
run "$build/bench/core/bench_make_overhead"
[ -x "$build/bench/dialogs/bench_dialogs" ] && run env QT_QPA_PLATFORM=offscreen "$build/bench/dialogs/bench_dialogs"
[ -x "$build/bench/gui/bench_gui_result_pane" ] && run env QT_QPA_PLATFORM=offscreen "$build/bench/gui/bench_gui_result_pane"
[ -x "$build/bench/gui/bench_gui_live_make" ] && run env QT_QPA_PLATFORM=offscreen "$build/bench/gui/bench_gui_live_make"
[ -x "$build/bench/gui/bench_gui_startup" ] && run env QT_QPA_PLATFORM=offscreen "$build/bench/gui/bench_gui_startup"
[ -x "$build/bench/toolchain/bench_toolchain_run" ] && run "$build/bench/toolchain/bench_toolchain_run"
[ -x "$build/bench/toolchain/bench_toolchain_run" ] &&
  run "$build/bench/toolchain/bench_toolchain_run" 9 bench/toolchain/busy busy.prj
[ -x "$build/bench/gui/bench_gui_debug_step" ] && run env QT_QPA_PLATFORM=offscreen "$build/bench/gui/bench_gui_debug_step"
if [ -f scripts/bench-toolchain.sh ]; then
  run env BUILD_DIR="$build" bash scripts/bench-toolchain.sh
fi
