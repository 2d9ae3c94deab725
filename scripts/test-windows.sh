#!/usr/bin/env bash
# Cross-builds the core, its Win32 platform layer, kobaru-make and the core
# tests for 64-bit Windows with Debian's mingw-w64 into build-win/, and runs
# the tests under Wine. Installs what it needs when something is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages="mingw-w64 wine wine64 googletest cmake ninja-build locales"
missing=
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y $missing
fi

# The tests run as on a Japanese Windows, whose ANSI code page is 932
# (Shift_JIS). Wine takes it from the Japanese locale, which must exist here
# for Wine to turn Japanese file names into this system's UTF-8 ones.
if ! locale -a | grep -qix 'ja_JP.utf8'; then
  if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
  $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi

# A Wine prefix of our own beside the build, quiet, with no offer to install
# Mono or Gecko (nothing here needs them).
export WINEDEBUG=-all
export WINEPREFIX="$PWD/build-win/wine"
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

# The Linux build the end-to-end make is compared with: the one of
# scripts/test.sh, built first (CI runs that before this).
linux_build="$PWD/build"
if [ ! -x "$linux_build/toolchain/bin/kobaru-make" ] || [ ! -x "$linux_build/tests/standin/kobaru_standin" ]; then
  echo "test-windows: build the Linux build first (bash scripts/test.sh)" >&2
  exit 1
fi

cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DKOBARU_WERROR=ON -DKOBARU_WITH_GUI=OFF -DKOBARU_BENCH=OFF \
      -DKOBARU_WITH_TOOLS=ON -DKOBARU_GTEST_SOURCE=/usr/src/googletest \
      -DKOBARU_LINUX_BUILD="$linux_build"

# The prefix is made before the build runs the test programs to list their
# tests; one server kept running serves every test program after that.
mkdir -p "$WINEPREFIX"
# (One may be running already, from an earlier run.)
"$wineserver" --persistent </dev/null >/dev/null 2>&1 || true
trap '"$wineserver" --kill || true' EXIT
# Its services outlive it: they get no pipe of ours to hold open.
"$wine" wineboot --init </dev/null >/dev/null 2>&1

cmake --build build-win -j"$(nproc)"
cd build-win && LC_ALL=ja_JP.UTF-8 ctest --output-on-failure -j"$(nproc)"
