#!/usr/bin/env bash
# One make of the same project over the same stand-in tools, by the Linux
# kobaru-make and by kobaru-make.exe under Wine: the same pane text on
# standard output, the same messages on standard error, the same exit
# status, the same files made.
# Arguments: the Wine program, kobaru-make.exe, the stand-in built for
# Windows, a built Linux build folder.
set -euo pipefail
wine=$1 windowsMake=$2 windowsStandin=$3 linuxBuild=$4
linuxMake=$linuxBuild/toolchain/bin/kobaru-make
[ -x "$linuxMake" ] || linuxMake=$linuxBuild/src/kobaru-make
linuxStandin=$linuxBuild/tests/standin/kobaru_standin
for f in "$linuxMake" "$linuxStandin" "$windowsMake" "$windowsStandin"; do
  [ -f "$f" ] || { echo "missing: $f" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tool folder of stand-ins (Windows starts "asmsh" as asmsh.exe) and a
# project of two C sources and an assembler source, named as the project
# file names them: relative to its folder.
layout() {
  local root=$1 standin=$2 exe=$3
  mkdir -p "$root/BIN" "$root/prj"
  cp "$standin" "$root/BIN/SHC.exe"
  for tool in asmsh lnk cnvs; do cp "$standin" "$root/BIN/$tool$exe"; done
  printf '%s\n' record output \
    'when main.c out main.c(12) : error C2001: 未定義の識別子 x です' \
    'when util.c out util.c(3) : warning W1005: 使われない変数 y です' \
    'err compiled' > "$root/BIN/SHC.script"
  printf '%s\n' output 'out start.src(7) : warning W0001: 分岐の遅延スロット' > "$root/BIN/asmsh.script"
  printf '%s\n' output 'out LINK: 3 objects' 'err map written' > "$root/BIN/lnk.script"
  printf '%s\n' output 'out S-records written' > "$root/BIN/cnvs.script"
  printf 'int main(void) { return x; }\n' > "$root/prj/main.c"
  printf 'static int y;\n' > "$root/prj/util.c"
  printf '  .text\n' > "$root/prj/start.src"
  printf '%s\r\n' '[Kobaru_Prj]' 'LastAccess=2026/01/01 00:00:00' '[Option]' 'CpuType=sh4' \
    'ObjType=machinecode' 'CmpOptim=1' 'LnkMapOut=1' '[SrcFiles]' 'No.01=main.c' 'No.02=util.c' \
    'No.03=start.src' '[EditFiles]' > "$root/prj/prj.prj"
}

# The same folder as a Windows program sees it under Wine.
windowsPath() { printf 'Z:%s' "${1//\//\\}"; }

layout "$work/linux" "$linuxStandin" ""
layout "$work/windows" "$windowsStandin" ".exe"

set +e
"$linuxMake" --compiler "$work/linux/BIN/SHC.exe" "$work/linux/prj/prj.prj" \
  > "$work/linux.out" 2> "$work/linux.err"
linuxStatus=$?
"$wine" "$windowsMake" --compiler "$(windowsPath "$work/windows/BIN/SHC.exe")" \
  "$(windowsPath "$work/windows/prj/prj.prj")" > "$work/windows.out" 2> "$work/windows.err"
windowsStatus=$?
set -e

failed=0
if ! cmp -s "$work/linux.out" "$work/windows.out"; then
  echo "the pane text differs:" >&2
  diff "$work/linux.out" "$work/windows.out" >&2 || true
  failed=1
fi
if ! cmp -s "$work/linux.err" "$work/windows.err"; then
  echo "the messages differ:" >&2
  diff "$work/linux.err" "$work/windows.err" >&2 || true
  failed=1
fi
if [ "$linuxStatus" != "$windowsStatus" ]; then
  echo "exit status: Linux $linuxStatus, Windows $windowsStatus" >&2
  failed=1
fi
made() { (cd "$1/prj" && ls | sort); }
if [ "$(made "$work/linux")" != "$(made "$work/windows")" ]; then
  echo "the files made differ:" >&2
  diff <(made "$work/linux") <(made "$work/windows") >&2 || true
  failed=1
fi
# A make that found nothing would compare equal too: it must have run
# every tool and seen the error.
grep -q '未定義の識別子 x' "$work/linux.out" || { echo "the compiler's line is missing" >&2; failed=1; }
grep -q 'S-records written' "$work/linux.out" || { echo "the converter did not run" >&2; failed=1; }
[ "$linuxStatus" = 1 ] || { echo "exit status $linuxStatus, not 1 (an error line)" >&2; failed=1; }
echo "--- pane text"; cat "$work/windows.out"; echo "--- messages"; cat "$work/windows.err"
exit $failed
