# Shared by the scripts that build a SuperH tool from Debian's sources into
# the cache folder outside the clone (sourced, not run):
#
#   ${KOBARU_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/kobaru}/
#     NAME-KEY/      one finished build, KEY naming the source versions and
#                    the build recipe
#     NAME           link to the newest finished one: the tools use it
#
# A finished build is never redone; a run with the same KEY ends at once. A
# build is installed under a temporary name, checked, marked complete and
# only then renamed, so a failed or interrupted run never leaves a folder
# that looks finished.
#
# The script sets `build_name` (its name in messages) before sourcing this
# file, and calls, in this order:
#   build_options "$@"            --jobs N, --install-packages
#   build_need_packages "p1 p2"   checks (or installs) Debian packages
#   build_enter NAME KEY          the cache paths, the lock; exits 0 when done
#   build_workspace MB            the work folder ($work), the log ($log)
#   step "title" command...       each step, its output in the log
#   build_complete                marks, moves into place, links, reports

build_started=$(date +%s)
say() {
  local t=$(( $(date +%s) - build_started ))
  printf '[%s %d:%02d] %s\n' "$build_name" $(( t / 60 )) $(( t % 60 )) "$*"
}
fail() { echo "$build_name: error: $*" >&2; exit 1; }

cache_root=${KOBARU_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kobaru}
marker=.kobaru-complete

jobs=$(nproc)
install_packages=no
build_options() {
  while [ $# -gt 0 ]; do
    case "$1" in
      --jobs) jobs=$2; shift 2 ;;
      --jobs=*) jobs=${1#--jobs=}; shift ;;
      --install-packages) install_packages=yes; shift ;;
      *) echo "$build_name: unknown option $1" >&2; exit 2 ;;
    esac
  done
}

build_need_packages() {
  local p missing=
  for p in $1; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$install_packages" = yes ]; then
    say "installing the missing Debian packages:$missing"
    if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    # --no-upgrade: the build never changes the system's libraries.
    $SUDO apt-get install -y -q --no-upgrade $missing
  else
    fail "missing Debian packages:$missing
  install them with:  sudo apt-get install -y$missing
  or run:             bash $0 --install-packages"
  fi
}

version_of() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none; }

# The short hash of a recipe: every line that changes what gets built.
recipe_hash() { printf '%s\n' "$@" | sha1sum | cut -c1-8; }

build_enter() {
  local name=$1 key=${2//[^A-Za-z0-9.+_-]/_}
  build_key=$key
  build_cache_name=$name
  final="$cache_root/$name-$key"
  partial="$cache_root/.$name-$key.partial"
  current="$cache_root/$name"
  log="$cache_root/$name-$key.log"
  mkdir -p "$cache_root" || fail "cannot create the cache folder $cache_root"
  # Two runs never build into the same folder: the second waits, then finds
  # the first one's result.
  exec 9>"$cache_root/$name.lock"
  if ! flock -n 9; then
    say "another build of $name is running; waiting for it"
    flock 9
  fi
  if [ -f "$final/$marker" ]; then
    publish
    say "already built: $final"
    exit 0
  fi
}

publish() {
  # Point the tools at this build; the rename replaces the link at once.
  ln -sfn "$build_cache_name-$build_key" "$current.new"
  mv -T "$current.new" "$current"
}

free_mb() { df -Pm "$1" | awk 'NR == 2 { print $4 }'; }

build_workspace() {
  local need_work_mb=$1 need_cache_mb=${2:-100}
  work_parent=${TMPDIR:-/tmp}
  [ "$(free_mb "$work_parent")" -ge "$need_work_mb" ] ||
    fail "the disk holding $work_parent is full: the build needs about $need_work_mb MB there, $(free_mb "$work_parent") MB are free (set TMPDIR to use another folder)"
  [ "$(free_mb "$cache_root")" -ge "$need_cache_mb" ] ||
    fail "the disk holding $cache_root is full: the build needs about $need_cache_mb MB there, $(free_mb "$cache_root") MB are free"
  work=$(mktemp -d "$work_parent/kobaru-$build_cache_name.XXXXXX")
  trap 'rm -rf "$work" "$partial"' EXIT
  rm -rf "$partial"
  : > "$log"
}

# Runs one build step with its output in the log; on failure shows the end of
# the log and says whether the disk ran full.
step() {
  local title=$1; shift
  say "$title"
  if ! "$@" >>"$log" 2>&1; then
    echo "--- last lines of $log ---" >&2
    tail -n 25 "$log" >&2
    if grep -q 'No space left on device' "$log" ||
       [ "$(free_mb "$work_parent")" -lt 50 ] || [ "$(free_mb "$cache_root")" -lt 50 ]; then
      fail "the disk is full ($title); free some space and run the script again"
    fi
    fail "$title failed; the whole output is in $log"
  fi
}

# The folder a tarball unpacks into (Debian's do not always match its name).
tarball_folder() { tar -tJf "$1" | awk -F/ 'NR == 1 { print $1 }'; }

build_complete() {
  touch "$partial/$marker"
  rm -rf "$final"
  mv -T "$partial" "$final"
  publish
  local total=$(( $(date +%s) - build_started ))
  say "done in $(( total / 60 )) min $(( total % 60 )) s: $final"
}
