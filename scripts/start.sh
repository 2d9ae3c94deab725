#!/usr/bin/env bash
# Starts Kobaru on a fresh Debian 12 machine: installs the missing packages
# (Qt, the SuperH cross tools, ...), builds in build/, lays out the tool folder
# build/toolchain/ and starts build/toolchain/bin/kobaru on the sample project,
# ready for "メイク".
#   bash scripts/start.sh [--full-compiler]
#     --full-compiler  first build the full SuperH compiler (every CPU type of
#                      the make options, both byte orders) with
#                      scripts/build-sh-gcc.sh, its C library
#                      (build-sh-newlib.sh) and the simulator that runs the
#                      programs (build-sh-sim.sh); each is built once and then
#                      kept in ~/.cache/kobaru
set -euo pipefail
cd "$(dirname "$0")/.."

full_compiler=no
for arg in "$@"; do
  case "$arg" in
    --full-compiler) full_compiler=yes ;;
    *) echo "start.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
if [ "$full_compiler" = yes ]; then
  bash scripts/build-sh-gcc.sh --install-packages
  # The C library for every CPU type, and the simulator that "実行" runs
  # programs in, with the debugger that デバッグ debugs them in.
  bash scripts/build-sh-newlib.sh --install-packages
  bash scripts/build-sh-sim.sh --install-packages
fi
cache=${KOBARU_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kobaru}
if [ -z "${KOBARU_SH_CC:-}" ] && [ ! -f "$cache/sh-elf-gcc/.kobaru-complete" ]; then
  echo "start.sh: C compiles for SH-4 only; for sh1 to sh4 in both byte orders run: bash scripts/start.sh --full-compiler (builds GCC once: about 15 minutes of processor time)"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The tool folder: SHC.exe, asmsh, lnk, cnvs, include/, LIB/ and @PRJ00/.
cmake --build build -j"$(nproc)" --target kobaru_toolchain_layout
if cmake --build build --target help | grep -q '^kobaru:'; then
  cmake --build build -j"$(nproc)" --target kobaru
fi

bin=build/toolchain/bin
program="$bin/kobaru"
settings="$bin/kobaru.ini"
sample="$(cd build/toolchain/@PRJ00 && pwd)/sample.prj"

# A first start only names the default project without reading it; naming it
# in the settings file makes Kobaru open it, so the lists are filled at once.
# An existing settings file is the user's and stays as it is.
if [ ! -e "$settings" ]; then
  printf '[Setting]\r\nProjectFile=%s\r\n' "$sample" > "$settings"
fi

if [ ! -x "$program" ]; then
  echo "start.sh: the tool folder is ready in build/toolchain, but the Kobaru program" >&2
  echo "start.sh: ($program) has not been built in this version yet." >&2
  exit 1
fi
exec "$program"
