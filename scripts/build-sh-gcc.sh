#!/usr/bin/env bash
# Builds the full SuperH C compiler (GCC 12, C only, target sh-elf) from
# Debian's gcc-12-source against Debian's sh-elf binutils, with libgcc for
# every CPU type Kobaru offers (sh1, sh2, sh2e, sh3, sh3e, sh4) in both byte
# orders, into the cache folder outside the clone (see lib/cached-build.sh):
# CACHE/sh-elf-gcc/bin/sh-elf-gcc.
#
#   bash scripts/build-sh-gcc.sh [--jobs N] [--install-packages]
#     --jobs N            parallel make jobs (default: the number of processors)
#     --install-packages  install the missing Debian packages first (apt-get)
set -euo pipefail
build_name=build-sh-gcc
# shellcheck source=lib/cached-build.sh
. "$(dirname "$0")/lib/cached-build.sh"
build_options "$@"

packages="gcc-12-source binutils-sh-elf libgmp-dev libmpfr-dev libmpc-dev g++ make xz-utils patch qemu-user"
gcc_tarball=/usr/src/gcc-12/gcc-12.2.0-dfsg.tar.xz
gfdl_patch=/usr/src/gcc-12/debian/patches/gcc-gfdl-build.diff
# Small programs with known results, run under qemu-user before a compiler
# is marked complete (the test suite runs them too).
codegen=$(cd "$(dirname "$0")/../tests/e2e/fixtures/codegen" && pwd)

# The CPU types of the make options dialog; sh-elf adds the little-endian
# variant of each (ml/...). -m1 is the compiler's default and lands in ".".
multilibs=m1,m2,m2e,m3,m3e,m4
configure_options=(
  --target=sh-elf --enable-languages=c
  --with-multilib-list=$multilibs
  --without-headers --with-newlib
  --with-gnu-as --with-gnu-ld --with-as=/usr/bin/sh-elf-as --with-ld=/usr/bin/sh-elf-ld
  --disable-nls --disable-shared --disable-threads --disable-lto --disable-werror
  --disable-gcov --disable-plugin --disable-libssp --disable-libquadmath
  --disable-libgomp --disable-libatomic --disable-libstdcxx --without-isl --without-zstd
)
# The compiler's own programs are built without optimisation. Built by
# Debian 12's g++ at -O1 or -O2, cc1 drops tests of a value against zero in
# SuperH code: after a call whose result is compared with zero at -O1, after
# a call to a shift helper of SH-1 and SH-2 (so libgcc's 64-bit division
# went wrong) at -O2 too; the pass that deletes the compare is
# sh_treg_combine2. Built at -O0 it keeps them, as the programs under
# tests/e2e/fixtures/codegen check. No debug information: it only makes the
# build bigger. libgcc, which ends up in every linked program, is built with
# -O2 by that compiler.
host_flags='-O0 -g0'
target_flags='-O2'

build_need_packages "$packages"

key="gcc$(version_of gcc-12-source)-binutils$(version_of binutils-sh-elf)-$(recipe_hash "${configure_options[@]}" "$host_flags" "$target_flags")"
build_enter sh-elf-gcc "$key"

[ -r "$gcc_tarball" ] || fail "$gcc_tarball is missing (package gcc-12-source)"
[ -r "$gfdl_patch" ] || fail "$gfdl_patch is missing (package gcc-12-source)"
for tool in sh-elf-as sh-elf-ld sh-elf-ar; do
  [ -x /usr/bin/$tool ] || fail "/usr/bin/$tool is missing (package binutils-sh-elf)"
done

build_workspace 1500 100

say "building GCC for sh-elf ($key) with $jobs jobs; output in $log"
src="$work/gcc-12.2.0"
step "unpacking $gcc_tarball" \
  tar -xJf "$gcc_tarball" -C "$work" --exclude='*/libstdc++-v3/testsuite' --exclude='*/libgo' \
      --exclude='*/libphobos' --exclude='*/gcc/ada' --exclude='*/libgfortran'
[ -d "$src" ] || src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'gcc-12*' | head -n 1)
[ -n "$src" ] && [ -d "$src" ] || fail "the tarball holds no gcc-12 folder"
# Debian's tarball lacks the manuals; this patch lets the build do without them.
step "applying ${gfdl_patch##*/}" patch -d "$src" -p2 -i "$gfdl_patch"

mkdir "$work/build"
configure() (
  cd "$work/build" &&
  CFLAGS="$host_flags" CXXFLAGS="$host_flags" \
  CFLAGS_FOR_TARGET="$target_flags" CXXFLAGS_FOR_TARGET="$target_flags" \
    "$src/configure" --prefix="$final" "${configure_options[@]}" MAKEINFO=true
)
step "configuring" configure
step "building the compiler (all-gcc; the longest step)" \
  make -C "$work/build" -j"$jobs" MAKEINFO=true all-gcc
step "building libgcc for every CPU type and byte order" \
  make -C "$work/build" -j"$jobs" MAKEINFO=true all-target-libgcc
step "installing" \
  make -C "$work/build" MAKEINFO=true DESTDIR="$work/stage" install-strip-gcc install-target-libgcc

# Move the installed tree next to its final place (the same disk, so the
# last rename is atomic), then check every variant before marking it done.
step "copying into the cache" cp -a "$work/stage$final" "$partial"
check() {
  local gcc="$partial/bin/sh-elf-gcc" cpu endian libgcc
  printf 'int f(int a, int b, unsigned s) { return a / b + a %% b + (a << s) + (int)((unsigned)a / (unsigned)b); }\nvoid start(void) { f(7, 2, 3); }\n' \
    > "$work/check.c"
  for cpu in -m1 -m2 -m2e -m3 -m3e -m4; do
    for endian in -mb -ml; do
      libgcc=$("$gcc" $cpu $endian -print-libgcc-file-name)
      [ -f "$libgcc" ] || { echo "no libgcc for $cpu $endian: $libgcc"; return 1; }
      "$gcc" $cpu $endian -O2 -ffreestanding -nostdlib -Wl,-e,_start -o "$work/check.elf" \
        "$work/check.c" -lgcc || { echo "cannot link for $cpu $endian"; return 1; }
    done
  done
}
step "checking every CPU type in both byte orders" check
# A compiler that links everything may still make wrong code: run the
# programs for every CPU type, byte order and optimisation level.
run_program() {
  local cpu=$1 endian=$2 level=$3 qemu status; shift 3
  if [ "$endian" = -ml ]; then qemu=qemu-sh4; else qemu=qemu-sh4eb; fi
  "$partial/bin/sh-elf-gcc" $cpu $endian $level -ffreestanding -nostdlib -T "$codegen/user.ld" \
    -Wl,-z,max-page-size=0x1000 -o "$work/run.elf" "$codegen/start.s" "$@" -lgcc ||
    { echo "cannot build $* for $cpu $endian $level"; return 1; }
  status=0
  "$qemu" "$work/run.elf" || status=$?
  [ "$status" = 0 ] || { echo "wrong code for $cpu $endian $level: check $status of $* failed"; return 1; }
}
run_checks() {
  local cpu endian level
  for cpu in -m1 -m2 -m2e -m3 -m3e -m4; do
    for endian in -mb -ml; do
      for level in -O0 -O1 -O2 -Os; do
        run_program $cpu $endian $level "$codegen/callees.s" "$codegen/call_result.c" \
          "$codegen/checks.c" || return 1
        run_program $cpu $endian $level "$codegen/division64.c" || return 1
      done
    done
  done
}
step "running small programs for every CPU type, byte order and level" run_checks
build_complete
