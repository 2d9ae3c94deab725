#!/usr/bin/env bash
# Times kobaru-make on a project of 50 C sources (the sample's files copied
# under 50 names) and reports three ratios, side by side in one run:
#   kobaru-make --jobs 2 against GNU make -j2 over the same GNU commands
#     (goal: at most 1.05);
#   kobaru-make --jobs 2 against kobaru-make --jobs 1 (goal: at most 0.6);
#   a second kobaru-make --changed with nothing changed against the full make
#     (goal: at most 0.05).
# Wall clock and processor time are both given, with the load average: on a
# machine shared with other work the wall clock ratios move with the load.
#   bash scripts/bench-make.sh [ROUNDS]      (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
build=${BUILD_DIR:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target kobaru-make kobaru_toolchain_layout >/dev/null

toolchain="$(cd "$build/toolchain" && pwd)"
make_tool="$toolchain/bin/kobaru-make"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/kobaru" "$work/gnu" "$work/tmp"

# The project: main.c, led.c and 48 copies of led.c whose functions are
# renamed so that the link succeeds; 50 sources are all a project file holds,
# so the sample's start-up routine stays out and the link names no entry.
fill() {
  local dir=$1
  cp samples/prj00/main.c samples/prj00/led.c samples/prj00/sample.h "$dir/"
  printf 'start P,C/8C010000\nstart D,B,S/8C080000\n' > "$dir/bench.sub"
  for i in $(seq -w 1 48); do
    {
      for f in led_init led_show led_next delay; do echo "#define $f ${f}_$i"; done
      cat samples/prj00/led.c
    } > "$dir/led$i.c"
  done
}
fill "$work/kobaru"
fill "$work/gnu"
sources=(main.c led.c)
for i in $(seq -w 1 48); do sources+=("led$i.c"); done

{
  printf '[Kobaru_Prj]\r\nLastAccess=2025/01/06 9:00:00\r\n[Option]\r\nCpuType=sh4\r\n'
  printf 'ObjType=machinecode\r\nCmpOptim=1\r\nAsmOptim=1\r\nLnkMapOut=1\r\n'
  printf 'CmpSubCmd=\r\nAsmSubCmd=\r\nLnkSubCmd=bench.sub\r\n[SrcFiles]\r\n'
  n=1
  for s in "${sources[@]}"; do printf 'No.%02d=%s\r\n' "$n" "$s"; n=$((n + 1)); done
} > "$work/kobaru/bench.prj"
[ "$n" -eq 51 ] || { echo "not 50 sources" >&2; exit 1; }

# The GNU commands our tools run, with the same options, in a Makefile.
inc="$toolchain/include"
# The sections our linker lays out, as a GNU linker script.
cp bench/toolchain/sample.x "$work/gnu/sample.x"
objects="${sources[*]//.c/.obj}"
cat > "$work/gnu/Makefile" <<MK
CFLAGS = -S -m4 -mb -O2 -g -ffreestanding -fno-pic -fno-common \\
  -fno-asynchronous-unwind-tables -Wall -fno-diagnostics-show-caret \\
  -fdiagnostics-color=never -fdiagnostics-urls=never -fmessage-length=0 -I$inc
OBJECTS = $objects
bench.mot: bench.abs
	sh-elf-objcopy -O srec bench.abs bench.mot
bench.abs: \$(OBJECTS)
	sh-elf-ld -EB -T sample.x -z noexecstack --no-warn-rwx-segments -o bench.abs -Map=bench.map \$(OBJECTS)
%.obj: %.c
	TMPDIR=$work/tmp sh4-linux-gnu-gcc \$(CFLAGS) -MD -MF \$@.d -MQ \$@ -o $work/tmp/\$*.s \$<
	sh-elf-as --isa=sh4 --big -o \$@ $work/tmp/\$*.s
	rm -f $work/tmp/\$*.s
MK

gnu_make() (cd "$work/gnu" && rm -f ./*.obj bench.abs bench.mot && make -s -j2 >/dev/null)
# An empty settings file: the defaults, whatever the tool folder's own holds.
: > "$work/none.ini"
kobaru() { "$make_tool" --settings "$work/none.ini" "$@" "$work/kobaru/bench.prj" >/dev/null 2>&1; }

# Warm caches first; then the variants alternate, so a change in the
# machine's load falls on all of them alike.
gnu_make
kobaru --jobs 2
TIMEFORMAT='%3R %3U %3S'
for _ in $(seq "$rounds"); do
  { time gnu_make; } 2>>"$work/gnu.times"
  { time kobaru --jobs 2; } 2>>"$work/kobaru2.times"
  { time kobaru --jobs 1; } 2>>"$work/kobaru1.times"
  kobaru --changed --jobs 2 || true
  { time kobaru --changed --jobs 2 || true; } 2>>"$work/changed.times"
done
[ -s "$work/gnu/bench.mot" ] || { echo "GNU make made no bench.mot" >&2; exit 1; }
[ -s "$work/kobaru/bench.mot" ] || { echo "kobaru-make made no bench.mot" >&2; exit 1; }
"$make_tool" --settings "$work/none.ini" --changed "$work/kobaru/bench.prj" >"$work/check.out" 2>&1 || true
uptodate=$(grep -c "は最新です" "$work/check.out" || true)
if [ "$uptodate" != 52 ]; then
  echo "the --changed make left out $uptodate of 52 steps:" >&2
  grep -v "は最新です" "$work/check.out" | grep -v '^$' >&2
  exit 1
fi

echo "load average        : $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
awk -v n="$rounds" '
  { w[FILENAME] += $1; c[FILENAME] += $2 + $3 }
  END {
    for (f in w) { split(f, p, "/"); name = p[length(p)]; sub(/\.times$/, "", name); W[name] = w[f] / n; C[name] = c[f] / n }
    printf "rounds              : %d, 50 C sources\n", n
    printf "GNU make -j2        : %7.0f ms wall, %7.0f ms processor\n", W["gnu"] * 1000, C["gnu"] * 1000
    printf "kobaru-make -j 2    : %7.0f ms wall, %7.0f ms processor\n", W["kobaru2"] * 1000, C["kobaru2"] * 1000
    printf "kobaru-make -j 1    : %7.0f ms wall, %7.0f ms processor\n", W["kobaru1"] * 1000, C["kobaru1"] * 1000
    printf "--changed, no change: %7.0f ms wall, %7.0f ms processor\n", W["changed"] * 1000, C["changed"] * 1000
    printf "kobaru -j2 / GNU -j2: %.3f wall, %.3f processor (goal <= 1.05)\n", W["kobaru2"] / W["gnu"], C["kobaru2"] / C["gnu"]
    printf "kobaru -j2 / -j1    : %.3f wall (goal <= 0.6)\n", W["kobaru2"] / W["kobaru1"]
    printf "changed / full (-j2): %.3f wall (goal <= 0.05)\n", W["changed"] / W["kobaru2"]
  }' "$work/gnu.times" "$work/kobaru2.times" "$work/kobaru1.times" "$work/changed.times"
