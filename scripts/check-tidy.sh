#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bugprone and performance groups) over the
# program's own sources, using the compile commands of a configured build
# folder (default: build). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "check-tidy: configure $build first" >&2; exit 2; }
# Qt's generated sources (moc) are not ours. The files of Windows (win32/
# folders) build only in the Windows cross build.
git ls-files 'src/*.cpp' 'tools/*.cpp' | grep -v '/win32/' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
