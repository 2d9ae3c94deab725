# Sourced by install.sh and uninstall.sh (from the clone's top folder): where
# an installation's desktop files go, how they are written, and the record
# of what an installation added, which uninstall.sh takes away again.
#
# The record, .kobaru-install in the tool folder, moves with the folder:
#   file SHA256 PATH   a file cmake --install put there (PATH relative to the
#                      tool folder) and its content as installed: a file the
#                      user has changed since is kept by the uninstall
#   created DIR        a folder that did not exist before (absolute)
shopt -u patsub_replacement 2> /dev/null || true

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
KOBARU_DESKTOP_ENTRY=$data_home/applications/kobaru.desktop
KOBARU_ICON_THEME=$data_home/icons/hicolor
KOBARU_MIME_PACKAGE=$data_home/mime/packages/kobaru.xml
KOBARU_ICON_SIZES="16 22 24 32 48 64 128 256"
KOBARU_RECORD_NAME=.kobaru-install
# What update-mime-database makes of the packages in mime/packages.
KOBARU_MIME_DATABASE="aliases generic-icons globs globs2 icons magic mime.cache subclasses
  treemagic types version XMLnamespaces application/x-kobaru-project.xml"

# ---- the record ------------------------------------------------------

record_files=()
record_created=()

# Starts the record of an installation into $1, keeping what an earlier
# installation there recorded.
record_begin() {
  record_prefix=$1
  record_files=()
  record_created=()
  local file=$record_prefix/$KOBARU_RECORD_NAME kind rest
  [ -f "$file" ] || return 0
  while IFS= read -r line; do
    kind=${line%% *}
    rest=${line#* }
    case "$kind" in
      file) record_files+=("$rest") ;;
      created) record_created+=("$rest") ;;
    esac
  done < "$file"
}

# mkdir -p that records every folder it makes.
make_dir() {
  local dir missing=()
  dir=$(realpath -m -- "$1")
  while [ ! -e "$dir" ]; do
    missing=("$dir" "${missing[@]}")
    dir=$(dirname -- "$dir")
  done
  mkdir -p -- "$1"
  record_created+=("${missing[@]}")
}

# Records the files of cmake's install manifest $1 with their content now; an
# earlier entry of the same file is replaced.
record_installed_files() {
  local manifest=$1 path relative hash entry kept=()
  declare -A now=()
  # The manifest's last line has no line break.
  while IFS= read -r path || [ -n "$path" ]; do
    [ -n "$path" ] || continue
    relative=${path#"$record_prefix"/}
    hash=$(sha256sum < "$path")
    now[$relative]=${hash%% *}
  done < "$manifest"
  for entry in "${record_files[@]}"; do
    relative=${entry#* }
    [ -n "${now[$relative]+set}" ] || kept+=("$entry")
  done
  record_files=("${kept[@]}")
  for relative in "${!now[@]}"; do
    record_files+=("${now[$relative]} $relative")
  done
}

record_end() {
  local file=$record_prefix/$KOBARU_RECORD_NAME entry
  {
    echo "# What scripts/install.sh added; scripts/uninstall.sh reads it."
    for entry in "${record_files[@]}"; do echo "file $entry"; done
    printf '%s\n' "${record_created[@]}" | awk 'NF && !seen[$0]++ { print "created " $0 }'
  } > "$file.new"
  mv -f -- "$file.new" "$file"
}

# ---- the desktop entry -------------------------------------------------

# A text as a value of the desktop entry (backslash and tab escaped).
desktop_string() {
  local text=${1//\\/\\\\}
  printf '%s' "${text//$'\t'/\\t}"
}

# A program path as the first argument of Exec: "%" doubled; quoted, with
# the characters quoting reserves escaped, when it holds a character the
# desktop's command-line rules reserve; then escaped as any value.
exec_argument() {
  local arg=${1//%/%%}
  local reserved=$' \t"\'\\><~|&;$*?#()`'
  if [[ $arg == *["$reserved"]* ]]; then
    arg=${arg//\\/\\\\}
    arg=${arg//\"/\\\"}
    arg=${arg//\`/\\\`}
    arg=${arg//\$/\\\$}
    arg="\"$arg\""
  fi
  desktop_string "$arg"
}

# Writes the menu entry, the icons and the file type for the program in the
# tool folder $1, and brings the desktop's caches up to date.
install_desktop_files() {
  local program=$1/bin/kobaru entry size dir draft
  entry=$(< desktop/kobaru.desktop.in)
  entry=${entry//@TRYEXEC@/"$(desktop_string "$program")"}
  entry=${entry//@EXEC@/"$(exec_argument "$program")"}
  # Checked before the menu can see it.
  draft=$(mktemp -d)
  printf '%s\n' "$entry" > "$draft/kobaru.desktop"
  if command -v desktop-file-validate > /dev/null &&
     ! desktop-file-validate "$draft/kobaru.desktop"; then
    rm -rf -- "$draft"
    echo "install.sh: the desktop entry for $program does not validate" >&2
    return 1
  fi
  make_dir "$(dirname -- "$KOBARU_DESKTOP_ENTRY")"
  mv -f -- "$draft/kobaru.desktop" "$KOBARU_DESKTOP_ENTRY"
  rmdir -- "$draft"

  for size in $KOBARU_ICON_SIZES; do
    dir=$KOBARU_ICON_THEME/${size}x$size/apps
    make_dir "$dir"
    rsvg-convert -w "$size" -h "$size" -o "$dir/kobaru.png" desktop/kobaru.svg
  done
  make_dir "$KOBARU_ICON_THEME/scalable/apps"
  cp -f desktop/kobaru.svg "$KOBARU_ICON_THEME/scalable/apps/kobaru.svg"

  make_dir "$(dirname -- "$KOBARU_MIME_PACKAGE")"
  cp -f desktop/kobaru-project.xml "$KOBARU_MIME_PACKAGE"
  update-mime-database "$data_home/mime"
  update-desktop-database -q "$data_home/applications"
}
