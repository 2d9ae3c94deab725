#!/usr/bin/env bash
# The real program under a real window manager (openbox) on a virtual X
# display (Xvfb), where a title bar and frame surround the windows:
#   - the minimum-size rule keeps the window where it is: narrowed by the
#     user below 400 pixels, it comes back to 400 without moving;
#   - the common settings dialog (共通設定) offers neither minimise nor
#     maximise: its title bar offers moving only.
# Usage: window_manners_test.sh <kobaru executable>
set -euo pipefail
[ -n "${KOBARU_TRACE:-}" ] && set -x

source "$(dirname "$0")/isolated_display.sh" "$@"

mkdir -p "$work/bin" "$work/home"
cp "$program" "$work/bin/kobaru"
printf '[Position]\r\nLeft=200\r\nTop=150\r\nWidth=600\r\nHeight=420\r\n' > "$work/bin/kobaru.ini"
export HOME="$work/home" QT_QPA_PLATFORM=xcb

openbox > "$work/openbox.log" 2>&1 & pids+=("$!")
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "no window manager"

# Waits (up to 20 s) for a window of process $1 whose title matches $2.
window_of() {
  local pid=$1 title=$2 id
  for _ in $(seq 200); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}
# X, Y, WIDTH and HEIGHT of a window's inner area on the screen.
geometry() { xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

"$work/bin/kobaru" & kobaru=$!; pids+=("$kobaru")
win=$(window_of "$kobaru" "Kobaru  Ver") || fail "no main window"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
x0=$X y0=$Y h0=$HEIGHT

# The user narrows the window; after a quiet moment the rule widens it
# again, to 400, and leaves it where it was.
for attempt in 1 2 3; do
  xdotool windowsize "$win" 300 "$h0"
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = 400 ] || fail "snap $attempt: width $WIDTH, not 400"
  [ "$X" = "$x0" ] && [ "$Y" = "$y0" ] ||
    fail "snap $attempt moved the window from $x0,$y0 to $X,$Y"
done

# The common settings dialog, from its menu (共通設定 → 使用するエディタの設定).
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers alt+s
sleep 0.5
xdotool key e
dialog=$(window_of "$kobaru" "共通設定") || fail "no settings dialog"
sleep 0.5
# What the window manager is told (Motif hints: flags, functions,
# decorations, ...). Qt leaves the functions open when a window asks for no
# buttons, and window managers that take the buttons from the functions
# (mutter, KWin, xfwm4) then offer minimise and maximise: the functions
# must be given (flag 1) and hold neither minimise (8) nor maximise (16), nor
# "all" (1), which would mean every function but those listed.
hints=$(xprop -id "$dialog" _MOTIF_WM_HINTS)
echo "$hints"
IFS=', ' read -r -a fields <<< "${hints#*= }"
[ "${#fields[@]}" -ge 3 ] || fail "no Motif hints on the settings dialog: $hints"
flags=$((fields[0])) functions=$((fields[1])) decorations=$((fields[2]))
(( flags & 1 )) || fail "the settings dialog leaves its functions open: $hints"
(( functions & (1 | 8 | 16) )) && fail "the settings dialog can be minimised or maximised: $hints"
# Nor may the decorations be left open (flag 2 missing: every decoration,
# buttons included) or name the menu (16), minimise (32) or maximise (64).
(( flags & 2 )) || fail "the settings dialog leaves its title bar's buttons open: $hints"
(( decorations & (1 | 16 | 32 | 64) )) && fail "the settings dialog's title bar has buttons: $hints"
echo "PASS"
