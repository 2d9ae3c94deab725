#!/usr/bin/env bash
# Starts Kobaru on a fresh Debian 12 machine: installs the missing packages
# (Qt, the SuperH cross tools, ...), builds in build/, lays out the tool folder
# build/toolchain/ and starts build/toolchain/bin/kobaru on the sample project,
# ready for "メイク".
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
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
