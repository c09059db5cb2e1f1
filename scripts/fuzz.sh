#!/usr/bin/env bash
# Builds the parsers' fuzz targets (bitmap, JPEG, list file) and runs each for
# $FUZZ_SECONDS seconds (default 60), seeded with the test files of
# tests/data. New inputs go to build-fuzz/fuzz-corpus/<name>, crashes to
# build-fuzz/fuzz-artifacts.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
seconds=${FUZZ_SECONDS:-60}

require_seeds "$seeds/bmp" "$seeds/jpeg"
build_fuzzers bmp_fuzz jpeg_fuzz list_fuzz

run() {
  local name=$1; shift
  local work=$build/fuzz-corpus/$name
  mkdir -p "$work" "$build/fuzz-artifacts"
  echo "== $name: $seconds s"
  "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz-artifacts/${name}-" "$work" "$@"
}
run bmp "$seeds/bmp/g" "$seeds/bmp/q" "$seeds/bmp/b" "$seeds/bmp/x"
run jpeg "$seeds/jpeg"
run list
