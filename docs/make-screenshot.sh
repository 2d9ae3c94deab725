#!/usr/bin/env bash
# Makes docs/screenshot.png: Kobaru on a virtual X display (Xvfb) with the
# sample project plus one source that does not compile, after "メイク".
# Usage: docs/make-screenshot.sh [build folder]   (default: build)
# Needs xvfb-run, xdotool, ImageMagick's import, fonts-noto-cjk (the result
# pane's face) and fonts-ipafont-gothic.
set -euo pipefail

if [ "${1:-}" != "--on-display" ]; then
  cd "$(dirname "$0")/.."
  build=$(readlink -f "${1:-build}")
  [ -x "$build/toolchain/bin/kobaru" ] || { echo "build kobaru and kobaru_toolchain_layout in $build first" >&2; exit 1; }
  work=$(mktemp -d --tmpdir kobaru-tour.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --on-display "$build" "$work" "$PWD/docs/screenshot.png"
fi

build=$2
work=$3
out=$4
cp -r "$build/toolchain" "$work/"
tools="$work/toolchain"
prj="$tools/@PRJ00"
cat > "$prj/calc.c" <<'C'
int scaled(int value)
{
    int result = value * 3
    return result;
}
C
sed -i '/^\[SrcFiles\]/,/^\[/ s/^No\.04=\r\?$/No.04=calc.c\r/' "$prj/sample.prj"
printf '[Position]\r\nLeft=0\r\nTop=0\r\nWidth=820\r\nHeight=520\r\nSHeight=110\r\nSWidth=190\r\n[Setting]\r\nProjectFile=%s\r\n' \
  "$prj/sample.prj" > "$tools/bin/kobaru.ini"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
"$tools/bin/kobaru" & pid=$!
trap 'kill -9 $pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  win=$(xdotool search --all --pid "$pid" --name "Kobaru  Ver" 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no main window" >&2; exit 1; }
sleep 1
# "メイク" sits at the top of the left pane, under the menu bar.
xdotool mousemove --window "$win" 95 33 click 1
sleep 6
xdotool mousemove --window "$win" 700 500
import -window "$win" "$out"
echo "wrote $out"
