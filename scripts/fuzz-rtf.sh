#!/usr/bin/env bash
# Fuzzes the RTF reader for the given number of seconds (default 600), seeded
# with the RTF files of tests/data. New inputs go to build-fuzz/rtf-corpus,
# crashes to build-fuzz/rtf-crashes, the whole output to build-fuzz/rtf-fuzz.log.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
seconds=${1:-600}

require_seeds "$seeds/rtf"
build_fuzzers rtf_fuzz

mkdir -p "$build/rtf-corpus" "$build/rtf-crashes"
cd "$build"
# One worker, niced: the machine is shared, so a slow unit is given a minute
# before it counts as a hang (ASan and a loaded machine stretch them).
status=0
ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 \
nice -n 15 "$build/tests/fuzz/rtf_fuzz" \
  -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=262144 \
  -artifact_prefix="$build/rtf-crashes/" -print_final_stats=1 \
  "$build/rtf-corpus" "$seeds/rtf" >"$build/rtf-fuzz.log" 2>&1 || status=$?
grep -E '^Done|^stat::|ERROR|SUMMARY' "$build/rtf-fuzz.log" || true
exit "$status"
