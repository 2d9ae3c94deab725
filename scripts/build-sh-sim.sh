#!/usr/bin/env bash
# Builds the SuperH simulator from Debian's gdb-source (GDB 13.1): the
# program runner sh-elf-run and the debugger sh-elf-gdb with `target sim`,
# for every SuperH CPU type in both byte orders, into the cache:
#
#   CACHE/sh-elf-sim/bin/sh-elf-run
#   CACHE/sh-elf-sim/bin/sh-elf-gdb
#
# Only what these two need is built (no binutils, no gdbserver, no Python).
#
#   bash scripts/build-sh-sim.sh [--jobs N] [--install-packages]
set -euo pipefail
build_name=build-sh-sim
# shellcheck source=lib/cached-build.sh
. "$(dirname "$0")/lib/cached-build.sh"
build_options "$@"

build_need_packages "gdb-source build-essential libgmp-dev libmpfr-dev libexpat1-dev zlib1g-dev libncurses-dev make xz-utils patch"
gdb_tarball=/usr/src/gdb.tar.xz

configure_options=(
  --target=sh-elf
  --disable-binutils --disable-ld --disable-gas --disable-gprof --disable-gold --disable-gprofng
  --disable-libctf --disable-gdbserver --disable-shared --disable-nls --disable-werror
  --disable-tui --disable-source-highlight --enable-sim
  --without-python --without-guile --without-babeltrace --without-lzma --without-xxhash
  --without-debuginfod --without-intel-pt --without-libunwind-ia64 --with-expat --with-system-zlib
)
# Optimised a little, without debug information: the build stays short and
# the programs small.
host_flags='-O1 -g0'
# Our changes to the simulator (each patch's head says why and how): its
# memory mirrored over the whole address space, so a program linked at a
# board's addresses runs, and a stop the debugger asks for taken.
patches=("$(dirname "$0")/patches/sh-sim-mirrored-memory.patch"
         "$(dirname "$0")/patches/sh-sim-stop-on-request.patch")
key="gdb$(version_of gdb-source)-$(recipe_hash "${configure_options[@]}" "$host_flags" "$(cat "${patches[@]}" | sha1sum)")"
build_enter sh-elf-sim "$key"
[ -r "$gdb_tarball" ] || fail "$gdb_tarball is missing (package gdb-source)"
build_workspace 2500 100

say "building the SuperH simulator ($key) with $jobs jobs; output in $log"
step "unpacking $gdb_tarball" tar -xJf "$gdb_tarball" -C "$work"
src="$work/$(tarball_folder "$gdb_tarball")"
[ -x "$src/configure" ] || fail "the tarball holds no gdb source"
for p in "${patches[@]}"; do
  step "applying $(basename "$p")" patch -d "$src" -p1 --no-backup-if-mismatch -i "$(realpath "$p")"
done

mkdir "$work/build"
configure() (
  cd "$work/build" &&
  CFLAGS="$host_flags" CXXFLAGS="$host_flags" \
    "$src/configure" --prefix="$final" "${configure_options[@]}" MAKEINFO=true
)
step "configuring" configure
step "building the simulator and the debugger (the longest step)" \
  make -C "$work/build" -j"$jobs" MAKEINFO=true all-gdb all-sim
step "installing" \
  make -C "$work/build" MAKEINFO=true DESTDIR="$work/stage" install-gdb install-sim
step "copying into the cache" cp -a "$work/stage$final" "$partial"
# Nothing needs the simulator's symbols or gdb's data beyond these.
strip "$partial/bin/sh-elf-run" "$partial/bin/sh-elf-gdb"

# A program of a few instructions, for each byte order and at three link
# addresses (the memory's start, an SH-4 board's RAM in P1, an SH-2's on-chip
# RAM): it writes "ok" and exits 42 through the system call trap the C
# library uses, its message read through a PC-relative load.
check() {
  local endian as_endian ld_endian status out address
  for address in 0x1000 0x8c010000 0xffff8000; do
  for endian in big little; do
    if [ "$endian" = big ]; then as_endian=-big ld_endian=-EB; else as_endian=-little ld_endian=-EL; fi
    printf '%s\n' '  .text' '  .global start' 'start:' \
      '  mov #4,r4' '  mov #1,r5' '  mov.l msg,r6' '  mov #2,r7' '  trapa #34' \
      '  mov #1,r4' '  mov #42,r5' '  trapa #34' '  bra start' '  nop' '  .align 2' \
      'msg: .long text' 'text: .ascii "ok"' > "$work/check.s"
    sh-elf-as $as_endian -o "$work/check.o" "$work/check.s" || return 1
    sh-elf-ld $ld_endian -e start -Ttext="$address" -o "$work/check.elf" "$work/check.o" || return 1
    status=0
    out=$("$partial/bin/sh-elf-run" "$work/check.elf") || status=$?
    [ "$out" = ok ] && [ "$status" = 42 ] ||
      { echo "the simulator ran the $endian-endian check at $address wrongly: output '$out', status $status"; return 1; }
  done
  done
  # The debugger loads the last one into its simulator (which takes the
  # byte order from the program).
  "$partial/bin/sh-elf-gdb" -nx -batch -ex 'target sim' -ex load "$work/check.elf" ||
    { echo "sh-elf-gdb cannot load a program into its simulator"; return 1; }
  # A program that never ends stops when the debugger is interrupted (asked
  # again until the debugger has taken it).
  printf '%s\n' '  .text' '  .global start' 'start:' '  bra start' '  nop' > "$work/loop.s"
  sh-elf-as -o "$work/loop.o" "$work/loop.s" && sh-elf-ld -e start -o "$work/loop.elf" "$work/loop.o" ||
    return 1
  "$partial/bin/sh-elf-gdb" -nx -batch -ex 'target sim' -ex load -ex run "$work/loop.elf" \
    > "$work/loop.out" 2>&1 &
  local gdb_pid=$! tries=0
  while kill -0 "$gdb_pid" 2>/dev/null && [ $tries -lt 20 ]; do
    sleep 1; kill -INT "$gdb_pid" 2>/dev/null || true; tries=$((tries + 1))
  done
  kill -KILL "$gdb_pid" 2>/dev/null || true
  wait "$gdb_pid" 2>/dev/null || true
  grep -q 'SIGINT' "$work/loop.out" ||
    { echo "the debugger could not stop a running program:"; cat "$work/loop.out"; return 1; }
}
step "checking the simulator in both byte orders, and its stop" check
build_complete
