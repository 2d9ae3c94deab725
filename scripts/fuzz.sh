#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]
# Builds every libFuzzer program with clang in build-fuzz and runs each, or
# only those of the folders fuzz/NAME, for SECONDS seconds (default 60) on a
# copy of its seed corpus, so the seeds in the tree stay small, with the
# folder's .dict file when it has one. Stops with an error at the first
# crash; the input that caused it is left in build-fuzz/artifacts/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
only=("$@")

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DKOBARU_FUZZ=ON -DKOBARU_WITH_GUI=OFF -DKOBARU_BENCH=OFF
targets=(fuzzers)
[ ${#only[@]} -gt 0 ] && targets=("${only[@]/#/fuzz_}")
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

for dir in fuzz/*/; do
  name=$(basename "$dir")
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  exe=build-fuzz/fuzz/fuzz_$name
  [ -d "$dir/corpus" ] && [ -x "$exe" ] || continue
  work=build-fuzz/corpus-run/$name
  artifacts=build-fuzz/artifacts/$name
  rm -rf "$work"
  mkdir -p "$work" "$artifacts"
  cp -R "$dir/corpus/." "$work/"
  dict=()
  for d in "$dir"*.dict; do [ -f "$d" ] && dict=(-dict="$d"); done
  echo "== fuzz_$name: ${seconds}s"
  "$exe" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
         -print_final_stats=1 -artifact_prefix="$artifacts/" "$work"
done
