#!/usr/bin/env bash
# Builds the parsers' fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for
# $FUZZ_SECONDS seconds (default 60), seeded with the test corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
corpus=$root/../shared/corpus

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRUN_FUZZ=ON -DKESTRUN_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
cmake --build "$build" --target bmp_fuzz jpeg_fuzz list_fuzz

run() {
  local name=$1; shift
  local work=$build/fuzz-corpus/$name
  mkdir -p "$work" "$build/fuzz-artifacts"
  echo "== $name: $seconds s"
  "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz-artifacts/${name}-" "$work" "$@"
}
run bmp "$corpus/bmp/g" "$corpus/bmp/q" "$corpus/bmp/b" "$corpus/bmp/x"
run jpeg "$corpus/jpeg"
run list
