#!/usr/bin/env bash
# Qt's own options do not act: started with "-platform" naming a platform
# that does not exist (and "-reverse"), the real program still starts on the
# platform of QT_QPA_PLATFORM and keeps running; were the options read, Qt
# would end it at once for want of that platform. (The program's own one
# argument, a project, is never such a command line.)
# Usage: qt_options_test.sh <kobaru executable>
set -euo pipefail
program=$(readlink -f "$1")
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/bin"
cp "$program" "$work/bin/kobaru"
# The single-instance mark is an abstract socket of the user's: in a network
# namespace of its own (where one can be had) this copy meets no other.
isolate=()
if unshare -rn true 2>/dev/null; then isolate=(unshare -rn); fi
QT_QPA_PLATFORM=offscreen "${isolate[@]}" "$work/bin/kobaru" -platform no-such-platform -reverse \
  > "$work/out.txt" 2>&1 &
pid=$!
# Qt ends a program whose platform cannot be loaded within moments; the
# running window is still there after three seconds.
for _ in $(seq 30); do
  kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt" >&2; fail "the program ended"; }
  sleep 0.1
done
grep -q "no-such-platform" "$work/out.txt" && fail "Qt read -platform"
echo "PASS"
