#!/usr/bin/env bash
# Starts the real program twice on a virtual X display (Xvfb) and checks the
# refusal of the second copy, as a user meets it:
#   - a copy under another name in another folder, started without the
#     first copy's XDG_RUNTIME_DIR and with a project to open, is refused
#     while the first runs (one mark for a user whatever the environment
#     holds; the project is not handed on): it shows its message box
#     (captioned with its own executable name, the application title not
#     being set yet) and waits there;
#   - pressing Return (OK) on that box ends it with exit code 0, and the
#     first copy runs on unchanged;
#   - once the first copy is killed, the next start is not refused: given
#     the project (a relative path, from its folder), it reports the project
#     read (a box captioned "Kobaru") and opens the main window.
# The text of the box is checked by the window test of the refusal itself
# (the widgets tests); here the windows are found by their titles.
# Usage: second_start_test.sh <kobaru executable>
set -euo pipefail
[ -n "${KOBARU_TRACE:-}" ] && set -x

source "$(dirname "$0")/isolated_display.sh" "$@"

mkdir -p "$work/a" "$work/b" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/a/kobaru"
cp "$program" "$work/b/other-name"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb

# Waits (up to 20 s) for a window of process $1 whose title matches $2.
window_of() {
  local pid=$1 title=$2 id
  for _ in $(seq 200); do
    id=$(xdotool search --all --pid "$pid" --name "$title" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

"$work/a/kobaru" & first=$!; pids+=("$first")
window_of "$first" "Kobaru  Ver\\.0\\.23" > /dev/null || fail "first copy shows no main window"

printf '[Kobaru_Prj]\r\nLastAccess=x\r\n' > "$work/b/named.prj"
env -u XDG_RUNTIME_DIR "$work/b/other-name" "$work/b/named.prj" & second=$!; pids+=("$second")
box=$(window_of "$second" "^other-name\$") || fail "second copy shows no refusal box"
xdotool search --all --pid "$second" --name "Kobaru  Ver" > /dev/null 2>&1 && fail "second copy opened a main window"
kill -0 "$second" 2>/dev/null || fail "second copy ended before its box was answered"

# Typed on the keyboard into the focused box (the box is gone before the key
# is released, so the key is not addressed to its window).
xdotool windowfocus --sync "$box"
xdotool key Return
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "second copy ended with $status, not 0"
kill -0 "$first" 2>/dev/null || fail "the first copy ended too"

kill -9 "$first"
wait "$first" 2>/dev/null || true
(cd "$work/b" && exec "$work/a/kobaru" named.prj) & third=$!; pids+=("$third")
box=$(window_of "$third" "^Kobaru\$") || fail "start after a killed copy read no project"
xdotool windowfocus --sync "$box"
xdotool key Return
window_of "$third" "Kobaru  Ver\\.0\\.23" > /dev/null || fail "start after a killed copy was refused"
echo "PASS"
