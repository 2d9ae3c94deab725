#!/usr/bin/env bash
# scripts/install.sh and scripts/uninstall.sh for a user whose home is a
# temporary folder that already holds another program's menu entry and file
# type:
#   - a tool folder the user cannot write is refused before anything is
#     built or written;
#   - the install adds a menu entry that desktop-file-validate accepts and
#     that starts the installed program on a file (its path, which the entry
#     must quote, in a folder named "k&b(1)"), the icons in every size, and
#     the file type: xdg-mime takes a Kobaru project file (first line
#     [Kobaru_Prj]) for it and names Kobaru as its application, but not
#     another program's .prj nor a text file named .prj, and did not before;
#   - a second install updates and keeps a sample the user changed;
#   - the uninstall, finding the tool folder through the menu entry, takes
#     all of it away and nothing else: the home folder is as it was before,
#     and the tool folder keeps only the user's own project and the changed
#     sample.
# Usage: desktop_install_test.sh <source folder> <build folder>
set -euo pipefail
source_dir=$(readlink -f "$1")
build=$(readlink -f "$2")
for program in desktop-file-validate rsvg-convert update-mime-database update-desktop-database \
               xdg-mime mimetype; do
  if ! command -v "$program" > /dev/null; then
    echo "SKIP: $program is missing (bash scripts/install-deps.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/cache
# xdg-mime asks the shared MIME database itself (File::MimeInfo's mimetype),
# not the tools of a desktop session.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID XDG_DATA_DIRS

# What the user had before: another program's menu entry and file type.
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/mime/packages" "$XDG_CONFIG_HOME"
cat > "$XDG_DATA_HOME/applications/other.desktop" <<'EOF'
[Desktop Entry]
Type=Application
Name=Other
Exec=other %f
MimeType=application/x-other-project;
EOF
cat > "$XDG_DATA_HOME/mime/packages/other.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-project">
    <comment>Other project</comment>
    <glob pattern="*.oprj"/>
  </mime-type>
</mime-info>
EOF
update-mime-database "$XDG_DATA_HOME/mime"
update-desktop-database -q "$XDG_DATA_HOME/applications"
snapshot() {
  (cd "$HOME" && find . -printf '%y %m %p\n' | sort && find . -type f -exec sha256sum {} + | sort)
}
snapshot > "$work/home-before.txt"

files=$work/files
mkdir -p "$files"
cp "$source_dir/samples/prj00/sample.prj" "$files/mine.prj"
printf '[Other]\r\nthis=is another program'"'"'s project\r\n' > "$files/other.prj"
printf 'notes on the project\r\n[Kobaru_Prj]\r\n' > "$files/notes.prj"
type_of() { xdg-mime query filetype "$1"; }
[ "$(type_of "$files/mine.prj")" = text/plain ] || fail "a Kobaru project had a type before the install"

# A tool folder that cannot take the settings file: a read-only file system
# (where even root cannot write), else a read-only folder.
readonly_dir=$work/readonly
mkdir -p "$readonly_dir"
refused=
if unshare -rm true 2> /dev/null; then
  refused=$(unshare -rm bash -c 'mount -t tmpfs -o ro none "$1" && exec bash "$2" --prefix "$1/kobaru" --build-dir "$3"' \
              _ "$readonly_dir" "$source_dir/scripts/install.sh" "$build" 2>&1) && fail "a read-only tool folder was taken"
elif [ "$(id -u)" != 0 ]; then
  chmod 555 "$readonly_dir"
  refused=$(bash "$source_dir/scripts/install.sh" --prefix "$readonly_dir/kobaru" --build-dir "$build" 2>&1) &&
    fail "a read-only tool folder was taken"
  chmod 755 "$readonly_dir"
else
  echo "NOTE: no read-only folder can be made here; the refusal is not checked"
fi
if [ -n "$refused" ]; then
  grep -q "cannot be written by .*~/.local/opt/kobaru" <<< "$refused" ||
    fail "unclear refusal: $refused"
  [ -z "$(ls -A "$readonly_dir")" ] || fail "the refused install wrote something"
fi
diff "$work/home-before.txt" <(snapshot) > /dev/null || fail "the refused install changed the home folder"

# The install, into a folder whose name the menu entry must quote. It brings
# the build up to date first, which must leave the headers of the build's
# tool folder as they were: a fresh time on one would make the objects of
# every project made with that folder (the other tests' among them) out of
# date.
prefix="$work/opt/k&b(1)"
header_times() { find "$build/toolchain/include" -type f -printf '%p %T@\n' | sort; }
header_times > "$work/headers-before.txt"
bash "$source_dir/scripts/install.sh" --prefix "$prefix" --build-dir "$build" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "install.sh failed"; }
diff "$work/headers-before.txt" <(header_times) ||
  fail "building the tool folder again gave its unchanged headers a new time"
[ -x "$prefix/bin/kobaru" ] && [ -x "$prefix/bin/kobaru-make" ] || fail "the programs are not installed"
grep -q "ProjectFile=$prefix/@PRJ00/sample.prj" "$prefix/bin/kobaru.ini" ||
  fail "the settings file does not name the installed sample"

entry=$XDG_DATA_HOME/applications/kobaru.desktop
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
for key in 'Name=Kobaru' 'GenericName=SuperH IDE' 'GenericName\[ja\]=SuperH 統合開発環境' \
           'Categories=Development;IDE;' 'MimeType=application/x-kobaru-project;' 'Icon=kobaru'; do
  grep -qx "$key" "$entry" || fail "the desktop entry has no line $key"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$XDG_DATA_HOME/icons/hicolor/${size}x$size/apps/kobaru.png
  [ -f "$icon" ] || fail "no $size pixel icon"
  # PNG: the signature, then IHDR with the width and height.
  [ "$(od -An -tx1 -j1 -N3 "$icon" | tr -d ' \n')" = 504e47 ] || fail "$icon is no PNG"
  [ "$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')" = "$size $size" ] ||
    fail "$icon is not $size pixels square"
done
[ -f "$XDG_DATA_HOME/icons/hicolor/scalable/apps/kobaru.svg" ] || fail "no scalable icon"

[ "$(type_of "$files/mine.prj")" = application/x-kobaru-project ] || fail "a Kobaru project is not claimed"
[ "$(type_of "$files/other.prj")" = text/plain ] || fail "another program's .prj is claimed"
[ "$(type_of "$files/notes.prj")" = text/plain ] || fail "a .prj whose first line is not [Kobaru_Prj] is claimed"
[ "$(xdg-mime query default application/x-kobaru-project)" = kobaru.desktop ] ||
  fail "Kobaru is not the application of its projects"
[ "$(xdg-mime query default application/x-other-project)" = other.desktop ] ||
  fail "the other program lost its file type"

# The entry starts the installed program on the file (where GLib's launcher
# is here): its command line, as the process has it.
if command -v gio > /dev/null; then
  QT_QPA_PLATFORM=offscreen gio launch "$entry" "$files/mine.prj" > "$work/launch.log" 2>&1 ||
    { cat "$work/launch.log" >&2; fail "the desktop entry does not launch"; }
  started=
  for _ in $(seq 200); do
    for proc in /proc/[0-9]*; do
      if [ "$(readlink "$proc/exe" 2> /dev/null)" = "$prefix/bin/kobaru" ]; then started=${proc#/proc/}; fi
    done
    [ -n "$started" ] && break
    sleep 0.1
  done
  [ -n "$started" ] || fail "the desktop entry started no installed program"
  pids+=("$started")
  mapfile -d '' argv < "/proc/$started/cmdline"
  [ "${#argv[@]}" = 2 ] && [ "${argv[1]}" = "$files/mine.prj" ] ||
    fail "started as: ${argv[*]}"
  kill -9 "$started"
else
  echo "NOTE: gio is missing; the entry's command is checked by desktop-file-validate only"
fi

# An update keeps what the user changed; the samples it kept are still
# recorded from the first install.
echo "/* mine */" >> "$prefix/@PRJ00/main.c"
bash "$source_dir/scripts/install.sh" --prefix "$prefix" --build-dir "$build" > "$work/update.log" 2>&1 ||
  { cat "$work/update.log" >&2; fail "the second install.sh failed"; }
grep -q "mine" "$prefix/@PRJ00/main.c" || fail "the update overwrote a changed sample"
cp "$files/mine.prj" "$prefix/@PRJ00/mine.prj"

bash "$source_dir/scripts/uninstall.sh" > "$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "uninstall.sh failed"; }
diff "$work/home-before.txt" <(snapshot) ||
  fail "the home folder is not as it was before the install"
left=$(cd "$prefix" && find . | sort | tr '\n' ' ')
[ "$left" = ". ./@PRJ00 ./@PRJ00/main.c ./@PRJ00/mine.prj " ] || fail "left in the tool folder: $left"
grep -qF "$prefix/@PRJ00/mine.prj" "$work/uninstall.log" || fail "the kept files are not listed"
[ "$(type_of "$files/mine.prj")" = text/plain ] || fail "the file type is still known"
echo "PASS"
