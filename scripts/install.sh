#!/usr/bin/env bash
# Installs Kobaru for the current user: builds what is missing in build/,
# installs the tool folder into PREFIX (cmake --install: bin/ with kobaru,
# kobaru-make and our four tools, include/, LIB/, @PRJ00/ with the samples)
# and adds Kobaru to the desktop: a menu entry (Development), its icon in the
# sizes of the icon theme, and the file type of Kobaru projects (a file whose
# first line is [Kobaru_Prj], whatever other .prj files there are), which
# opens in Kobaru on a double-click in the file browser.
#   bash scripts/install.sh [--prefix DIR] [--build-dir DIR]
#     --prefix DIR     the tool folder (default ~/.local/opt/kobaru); Kobaru
#                      keeps its settings file kobaru.ini beside the program,
#                      so this must be a folder you can write
#     --build-dir DIR  the build to install from (default build)
# The desktop's files go into ${XDG_DATA_HOME:-~/.local/share}. Running it
# again updates the installation; the settings file and the projects in the
# tool folder stay. bash scripts/uninstall.sh takes it all away again.
set -euo pipefail

prefix=$HOME/.local/opt/kobaru
build=
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) prefix=${2:?--prefix needs a folder}; shift 2 ;;
    --prefix=*) prefix=${1#--prefix=}; shift ;;
    --build-dir) build=${2:?--build-dir needs a folder}; shift 2 ;;
    --build-dir=*) build=${1#--build-dir=}; shift ;;
    *) echo "install.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
fail() { echo "install.sh: $*" >&2; exit 1; }

case "$prefix" in
  *$'\n'* | *$'\r'*) fail "the folder name holds a line break, which the settings file cannot hold" ;;
esac
# Both from the folder the script was started in; the build is the clone's
# build/ unless named.
prefix=$(realpath -m -- "$prefix")
[ -n "$build" ] && build=$(realpath -m -- "$build")
cd "$(dirname "$0")/.."
build=${build:-$PWD/build}
source scripts/desktop-files.sh
# The folder must take the settings file at every close: refuse one the user
# cannot write (a system folder such as /usr/local or /opt) now, rather than
# install a program that cannot save.
existing=$prefix
while [ ! -e "$existing" ]; do existing=$(dirname -- "$existing"); done
if [ ! -d "$existing" ] || [ ! -w "$existing" ] ||
   { [ -d "$prefix/bin" ] && [ ! -w "$prefix/bin" ]; }; then
  fail "$prefix cannot be written by $(id -un): Kobaru keeps its settings file kobaru.ini beside the program, so it must be installed in a folder you can write, such as the default ~/.local/opt/kobaru (--prefix DIR chooses another)"
fi

# What the build and the desktop files need (scripts/install-deps.sh
# installs the project's Debian packages, these among them).
for program in cmake ninja rsvg-convert update-mime-database update-desktop-database; do
  if ! command -v "$program" > /dev/null; then
    bash scripts/install-deps.sh
    break
  fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=$(cmake --build "$build" --target help)
grep -q '^kobaru:' <<< "$targets" ||
  fail "the build in $build has no Kobaru program (configured with -DKOBARU_WITH_GUI=OFF?)"
cmake --build "$build" -j"$(nproc)" --target kobaru kobaru_toolchain_layout

record_begin "$prefix"
make_dir "$prefix"
cmake --install "$build" --prefix "$prefix"
record_installed_files "$build/install_manifest.txt"

# As start.sh does for the build's tool folder: a first start opens the
# sample with its lists filled. An existing settings file is the user's.
settings=$prefix/bin/kobaru.ini
if [ ! -e "$settings" ]; then
  printf '[Setting]\r\nProjectFile=%s\r\n' "$prefix/@PRJ00/sample.prj" > "$settings"
fi

install_desktop_files "$prefix"
record_end

echo "install.sh: Kobaru is installed in $prefix"
echo "install.sh: menu entry $KOBARU_DESKTOP_ENTRY, icons in $KOBARU_ICON_THEME, file type in $KOBARU_MIME_PACKAGE"
echo "install.sh: start it from the menu (Development), or: \"$prefix/bin/kobaru\" [PROJECT.prj]"
echo "install.sh: bash scripts/uninstall.sh takes it away again"
