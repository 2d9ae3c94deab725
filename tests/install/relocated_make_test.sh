#!/usr/bin/env bash
# The installed tool folder works wherever it is moved: cmake --install into
# a temporary prefix, the folder moved elsewhere (under a name with a blank
# that a shell would have to quote), and its own kobaru-make makes the sample
# there with its own tools.
# Usage: relocated_make_test.sh <build folder> <yes|no: the build has the window program>
set -euo pipefail
build=$(readlink -f "$1")
with_program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Nothing of the real home folder: no settings, no cached compiler.
export HOME=$work/home XDG_CACHE_HOME=$work/home/.cache XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"

first=$work/first
cmake --install "$build" --prefix "$first" > "$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
expected=(bin/kobaru-make bin/SHC.exe bin/asmsh bin/lnk bin/cnvs include/shcpu.h
          @PRJ00/sample.prj @PRJ00/sample_sh2.prj @PRJ00/main.c @PRJ00/start.src)
[ "$with_program" = yes ] && expected+=(bin/kobaru)
for file in "${expected[@]}"; do
  [ -f "$first/$file" ] || fail "not installed: $file"
done
[ -d "$first/LIB" ] || fail "no LIB folder"
[ -e "$first/bin/kobaru.ini" ] && fail "cmake --install wrote a settings file"

moved="$work/moved here&(1)"
mv "$first" "$moved"
if grep -rlF -- "$first" "$moved"; then fail "installed files name the folder they were installed to"; fi

# The command lines in the output show which tools ran.
printf '[Setting]\r\nDspCmdLine=1\r\n' > "$moved/bin/kobaru.ini"
status=0
"$moved/bin/kobaru-make" "$moved/@PRJ00/sample.prj" > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" -eq 0 ] || { cat "$work/out.txt" "$work/err.txt" >&2; fail "the make ended with $status"; }
for tool in SHC.exe asmsh lnk cnvs; do
  grep -qF "$moved/bin/$tool" "$work/out.txt" || { cat "$work/out.txt" >&2; fail "$tool of the moved folder did not run"; }
done
grep -qF "$build" "$work/out.txt" && fail "a tool of the build ran"
[ -s "$moved/@PRJ00/sample.mot" ] || fail "no sample.mot in the moved folder"
grep -q '^S0' "$moved/@PRJ00/sample.mot" || fail "sample.mot holds no S-records"
echo "PASS"
