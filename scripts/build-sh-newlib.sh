#!/usr/bin/env bash
# Builds the C library (newlib 3.3.0, from Debian's newlib-source) with the
# full SuperH compiler for each of its CPU types and byte orders, and
# installs it into the cache beside the compiler:
#
#   CACHE/sh-elf-newlib/include/          stdio.h, string.h, math.h, ...
#   CACHE/sh-elf-newlib/lib/DIR/          libc.a, libm.a, crt0.o of one CPU
#                                         type and byte order; DIR as the
#                                         compiler names it: ".", "ml",
#                                         "m2", "ml/m2", ... "ml/m4"
#
# newlib's SuperH port makes its system calls (write, read, exit, sbrk, ...)
# through `trapa #34`, which the SuperH simulator answers.
#
# Needs the full compiler (scripts/build-sh-gcc.sh); the library is keyed by
# that compiler too, so a new compiler means a new library.
#
#   bash scripts/build-sh-newlib.sh [--jobs N] [--install-packages]
set -euo pipefail
build_name=build-sh-newlib
# shellcheck source=lib/cached-build.sh
. "$(dirname "$0")/lib/cached-build.sh"
build_options "$@"

build_need_packages "newlib-source binutils-sh-elf make xz-utils patch"
newlib_tarball=/usr/src/newlib/newlib-3.3.0.tar.xz

compiler_link="$cache_root/sh-elf-gcc"
[ -f "$compiler_link/$marker" ] ||
  fail "the full compiler is missing; build it first with: bash scripts/build-sh-gcc.sh --install-packages"
compiler=$(readlink -f "$compiler_link")
gcc="$compiler/bin/sh-elf-gcc"

# Sections of their own let the linker leave out every function a program
# does not call. No debug information: stepping goes over library calls.
target_flags='-O2 -ffunction-sections -fdata-sections'
configure_options=(--target=sh-elf --disable-multilib --disable-nls)
# Our change to the library (its head says why): a double of 64 bits on
# SH-2E and SH-3E, as the compiler makes it.
patches=("$(dirname "$0")/patches/sh-newlib-double-size.patch")
key="newlib$(version_of newlib-source)-${compiler##*/sh-elf-gcc-}-$(recipe_hash "${configure_options[@]}" "$target_flags" "$(cat "${patches[@]}" | sha1sum)")"
build_enter sh-elf-newlib "$key"
[ -r "$newlib_tarball" ] || fail "$newlib_tarball is missing (package newlib-source)"
build_workspace 1500 100

say "building newlib for sh-elf ($key) with $jobs jobs; output in $log"
step "unpacking $newlib_tarball" tar -xJf "$newlib_tarball" -C "$work"
src="$work/$(tarball_folder "$newlib_tarball")"
[ -x "$src/configure" ] || fail "the tarball holds no newlib source"
for p in "${patches[@]}"; do
  step "applying $(basename "$p")" patch -d "$src" -p1 --no-backup-if-mismatch -i "$(realpath "$p")"
done

# One line per CPU type and byte order: "DIR;@m2@ml" (the compiler's list).
mapfile -t variants < <("$gcc" -print-multi-lib)
[ "${#variants[@]}" -ge 12 ] || fail "the compiler names only ${#variants[@]} CPU variants"

# Each variant is configured and built in a tree of its own, so that the
# many small configure runs of newlib go in parallel (a multilib build
# configures them one after another).
build_variant() {
  local dir=$1 flags=$2 tree
  tree="$work/build/variant-${dir//\//-}"
  mkdir -p "$tree"
  (
    cd "$tree" &&
    PATH="$compiler/bin:$PATH" "$src/configure" --prefix=/kobaru "${configure_options[@]}" \
      CC_FOR_TARGET="sh-elf-gcc $flags" CFLAGS_FOR_TARGET="$target_flags" MAKEINFO=true &&
    PATH="$compiler/bin:$PATH" make MAKEINFO=true all-target-newlib &&
    make MAKEINFO=true DESTDIR="$tree/stage" install-target-newlib
  ) > "$tree.log" 2>&1 || { echo "newlib for $dir ($flags) failed:"; tail -n 20 "$tree.log"; return 1; }
  mkdir -p "$partial/lib/$dir"
  cp -a "$tree/stage/kobaru/sh-elf/lib/." "$partial/lib/$dir/"
  if [ "$dir" = . ]; then cp -a "$tree/stage/kobaru/sh-elf/include" "$partial/include"; fi
  echo "newlib for $dir built"
}
build_all() {
  local line dir flags running=0 failed=0
  mkdir -p "$partial"
  for line in "${variants[@]}"; do
    dir=${line%%;*}
    flags=${line#*;}
    flags=${flags//@/ -}
    build_variant "$dir" "$flags" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  return $failed
}
step "building newlib for ${#variants[@]} CPU types and byte orders (the longest step)" build_all

# Every variant links a program that uses the library's formatted output,
# memory allocation and mathematics, and the library's headers take a double
# to be as wide as the compiler makes it (else its conversions read doubles
# wrongly).
check() {
  local line dir flags
  printf '%s\n' '#include <stdio.h>' '#include <stdlib.h>' '#include <string.h>' '#include <math.h>' \
    '#if defined(_DOUBLE_IS_32BITS) != (__SIZEOF_DOUBLE__ == 4)' \
    '#error the C library takes a double to be of another size than the compiler' '#endif' \
    'int main(void) { char *p = malloc(32); sprintf(p, "%d %s %f", 7, "x", sqrt(2.0));' \
    '  printf("%s %u\n", p, (unsigned)strlen(p)); free(p); return 0; }' > "$work/check.c"
  for line in "${variants[@]}"; do
    dir=${line%%;*}
    flags=${line#*;}
    flags=${flags//@/ -}
    [ -f "$partial/lib/$dir/libc.a" ] && [ -f "$partial/lib/$dir/libm.a" ] ||
      { echo "no libc.a or libm.a in lib/$dir"; return 1; }
    # shellcheck disable=SC2086
    "$gcc" $flags -O2 -isystem "$partial/include" -B"$partial/lib/$dir/" -L"$partial/lib/$dir" \
      -o "$work/check.elf" "$work/check.c" -lm ||
      { echo "cannot link a program for $dir ($flags)"; return 1; }
  done
}
step "checking every CPU type in both byte orders" check
build_complete
