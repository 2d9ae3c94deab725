#!/usr/bin/env bash
# Takes away what scripts/install.sh added, and nothing else: the menu entry,
# the icons, the file type of Kobaru projects, and from the tool folder the
# files it installed, the settings file kobaru.ini and the folders it made
# when they are left empty. Files of your own there (projects saved in
# @PRJ00, the outputs of a make, a sample you changed) are kept and listed.
#   bash scripts/uninstall.sh [--prefix DIR]
#     --prefix DIR  the tool folder; by default the one the menu entry starts,
#                   else ~/.local/opt/kobaru
set -euo pipefail

prefix=
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) prefix=${2:?--prefix needs a folder}; shift 2 ;;
    --prefix=*) prefix=${1#--prefix=}; shift ;;
    *) echo "uninstall.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
# From the folder the script was started in.
[ -n "$prefix" ] && prefix=$(realpath -m -- "$prefix")
cd "$(dirname "$0")/.."
source scripts/desktop-files.sh

if [ -z "$prefix" ] && [ -f "$KOBARU_DESKTOP_ENTRY" ]; then
  # TryExec holds the program's path as a desktop entry value.
  tryexec=$(sed -n 's/^TryExec=//p' "$KOBARU_DESKTOP_ENTRY" | head -n1)
  tryexec=$(printf '%s' "$tryexec" | sed -e 's/\\t/\t/g' -e 's/\\\\/\\/g')
  [ -n "$tryexec" ] && prefix=$(dirname -- "$(dirname -- "$tryexec")")
fi
prefix=$(realpath -m -- "${prefix:-$HOME/.local/opt/kobaru}")
record=$prefix/$KOBARU_RECORD_NAME

had_record=no
had_desktop_files=no
folders=()
if [ -f "$record" ]; then
  had_record=yes
  record_begin "$prefix"
  for entry in "${record_files[@]}"; do
    hash=${entry%% *}
    relative=${entry#* }
    path=$prefix/$relative
    while [ "$relative" != "${relative%/*}" ]; do
      relative=${relative%/*}
      folders+=("$prefix/$relative")
    done
    # Only the content install.sh put there: a changed file is the user's.
    [ -f "$path" ] && [ ! -L "$path" ] || continue
    now=$(sha256sum < "$path")
    [ "${now%% *}" = "$hash" ] && rm -f -- "$path"
  done
  # The program's own settings file, written beside it.
  rm -f -- "$prefix/bin/kobaru.ini" "$record"
  folders+=("$prefix/bin" "$prefix/include" "$prefix/LIB" "$prefix/@PRJ00" "$prefix")
fi

if [ -e "$KOBARU_DESKTOP_ENTRY" ] || [ -e "$KOBARU_MIME_PACKAGE" ] ||
   [ -e "$KOBARU_ICON_THEME/scalable/apps/kobaru.svg" ]; then
  had_desktop_files=yes
fi
rm -f -- "$KOBARU_DESKTOP_ENTRY" "$KOBARU_MIME_PACKAGE" "$KOBARU_ICON_THEME/scalable/apps/kobaru.svg"
for size in $KOBARU_ICON_SIZES; do
  rm -f -- "$KOBARU_ICON_THEME/${size}x$size/apps/kobaru.png"
done

# The caches follow what is left; with nothing left, they go too.
mime=$data_home/mime
if [ -d "$mime/packages" ] && [ -n "$(ls -A "$mime/packages")" ]; then
  update-mime-database "$mime"
elif [ -d "$mime" ]; then
  for generated in $KOBARU_MIME_DATABASE; do rm -f -- "${mime:?}/$generated"; done
  rmdir -- "$mime/application" 2> /dev/null || true
fi
applications=$data_home/applications
if compgen -G "$applications/*.desktop" > /dev/null; then
  if command -v update-desktop-database > /dev/null; then
    update-desktop-database -q "$applications"
  fi
else
  rm -f -- "$applications/mimeinfo.cache"
fi

# Folders left empty, the deepest first: those of the tool folder, and those
# the installation made.
folders+=("${record_created[@]}")
printf '%s\n' "${folders[@]}" | awk 'NF' | sort -u | awk '{ print length($0) "\t" $0 }' |
  sort -rn | cut -f2- | while IFS= read -r folder; do
    rmdir -- "$folder" 2> /dev/null || true
  done

if [ "$had_record" = no ]; then
  if [ "$had_desktop_files" = no ]; then
    echo "uninstall.sh: no Kobaru installation in $prefix and no menu entry: nothing removed" >&2
    exit 1
  fi
  echo "uninstall.sh: the menu entry, icons and file type are removed; $prefix holds no" \
    "installation record (moved? --prefix DIR names the tool folder)"
  exit 0
fi
echo "uninstall.sh: Kobaru is removed from $prefix and from the desktop"
if [ -d "$prefix" ]; then
  echo "uninstall.sh: kept in $prefix (your own files, or installed ones you changed):"
  find "$prefix" -mindepth 1 ! -type d | sort | sed 's/^/  /'
fi
