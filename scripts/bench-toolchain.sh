#!/usr/bin/env bash
# Times the make of the sample project through Kobaru's make sequence (our
# four tools over the GNU SuperH tools) against the same GNU commands run by
# this plain script, and reports the ratio (goal: at most 1.10).
#   bash scripts/bench-toolchain.sh [COUNT]      (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-20}
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_toolchain_make kobaru_toolchain_layout >/dev/null

toolchain="$(cd "$build/toolchain" && pwd)"
driver="$(cd "$build" && pwd)/bench/toolchain/bench_toolchain_make"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/kobaru" "$work/plain" "$work/tmp"
cp samples/prj00/* "$work/kobaru/"
cp samples/prj00/* "$work/plain/"

# The commands our tools run for the sample, with the same options.
inc="$toolchain/include"
# The compiler our tools pick: the full one from the cache when it is built,
# else Debian's, told to give C names the leading "_" the sample uses. The
# full one brings a big-endian libgcc, which lnk then links as well.
cache=${KOBARU_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kobaru}
if [ -f "$cache/sh-elf-gcc/.kobaru-complete" ]; then
  cc="$cache/sh-elf-gcc/bin/sh-elf-gcc"
  target=(-m4 -mb)
else
  cc=sh4-linux-gnu-gcc
  target=(-m4 -mb -fleading-underscore)
fi
cflags=(-S "${target[@]}" -O2 -g -ffreestanding -fno-pic -fno-common
        -fno-asynchronous-unwind-tables -Wall -fno-diagnostics-show-caret
        -fdiagnostics-color=never -fdiagnostics-urls=never -fmessage-length=0 "-I$inc")
script="$work/tmp/sample.x"
# The sections our linker lays out, as a GNU linker script.
cp bench/toolchain/sample.x "$script"
plain_make() (
  cd "$work/plain"
  rm -f start.obj main.obj led.obj sample.abs sample.mot
  sh-elf-as --isa=sh4 --big -g "-I$inc" -o start.obj start.src
  for c in main led; do
    TMPDIR="$work/tmp" "$cc" "${cflags[@]}" -o "$work/tmp/$c.s" "$c.c"
    sh-elf-as --isa=sh4 --big -o "$c.obj" "$work/tmp/$c.s"
    rm -f "$work/tmp/$c.s"
  done
  libgcc=
  if [ "$cc" != sh4-linux-gnu-gcc ]; then libgcc=$("$cc" -m4 -mb -print-libgcc-file-name); fi
  sh-elf-ld -EB -T "$script" -z noexecstack --no-warn-rwx-segments -o sample.abs \
    -Map=sample.map -e _start start.obj main.obj led.obj $libgcc
  sh-elf-objcopy -O srec sample.abs sample.mot
)

# One round of each first, so both start with warm caches; then the two
# alternate, so a change in the machine's load falls on both alike. Each
# round is timed whole by the shell: wall clock, and the processor time of
# every process it started (which other work on the machine does not
# inflate).
plain_make >/dev/null
"$driver" "$toolchain/bin/SHC.exe" "$work/kobaru/sample.prj" 1 >/dev/null

TIMEFORMAT='%3R %3U %3S'
for _ in $(seq "$count"); do
  { time plain_make >/dev/null; } 2>>"$work/plain.times"
  { time "$driver" "$toolchain/bin/SHC.exe" "$work/kobaru/sample.prj" 1 >/dev/null; } \
    2>>"$work/kobaru.times"
done
[ -s "$work/plain/sample.mot" ] || { echo "plain make made no sample.mot" >&2; exit 1; }
[ -s "$work/kobaru/sample.mot" ] || { echo "Kobaru's make made no sample.mot" >&2; exit 1; }

awk -v n="$count" '
  FNR == NR { pw += $1; pc += $2 + $3; next }
            { kw += $1; kc += $2 + $3 }
  END {
    printf "makes of the sample : %d each\n", n
    printf "plain GNU commands  : %6.1f ms wall, %6.1f ms processor per make\n", pw * 1000 / n, pc * 1000 / n
    printf "Kobaru make         : %6.1f ms wall, %6.1f ms processor per make\n", kw * 1000 / n, kc * 1000 / n
    printf "ratio               : %.3f wall, %.3f processor\n", kw / pw, kc / pc
  }' "$work/plain.times" "$work/kobaru.times"
