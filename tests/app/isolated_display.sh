# Sourced, with the test's own arguments, by the tests that drive the real
# program on a display: the first run starts the test again on a virtual X
# display of its own (xvfb-run; -noreset, so that a copy killed as the last
# client does not make the server refuse the next start for a moment), in a
# network namespace of its own where one can be had: the single-instance mark
# is an abstract socket of the user's, so the test meets neither a Kobaru the
# user is running nor another test. On the display it sets `program` and
# `work` (a fresh folder), `pids` (killed when the test ends) and `fail`.
if [ "${1:-}" != "--on-display" ]; then
  program=$(readlink -f "$1")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  isolate=()
  if unshare -rn true 2>/dev/null; then isolate=(unshare -rn); fi
  exec "${isolate[@]}" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    bash "$0" --on-display "$program" "$work"
fi

program=$2
work=$3
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
