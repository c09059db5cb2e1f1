#!/usr/bin/env bash
# Fuzzes the RTF reader for the given number of seconds (default 600), seeded
# with the RTF corpus. Builds with clang into build-fuzz/ (or $FUZZ_BUILD_DIR).
# New inputs go to build-fuzz/rtf-corpus, crashes to build-fuzz/rtf-crashes,
# the whole output to build-fuzz/rtf-fuzz.log.
set -euo pipefail
seconds=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seeds=${CORPUS_DIR:-$root/../shared/corpus}/rtf

if ! command -v clang++ >/dev/null; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRUN_FUZZ=ON -DKESTRUN_TESTS=OFF -DKESTRUN_BENCH=OFF >/dev/null
cmake --build "$build" --target rtf_fuzz

mkdir -p "$build/rtf-corpus" "$build/rtf-crashes"
cd "$build"
# One worker, niced: the machine is shared, so a slow unit is given a minute
# before it counts as a hang (ASan and a loaded machine stretch them).
status=0
ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 \
nice -n 15 "$build/tests/fuzz/rtf_fuzz" \
  -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=262144 \
  -artifact_prefix="$build/rtf-crashes/" -print_final_stats=1 \
  "$build/rtf-corpus" "$seeds" >"$build/rtf-fuzz.log" 2>&1 || status=$?
grep -E '^Done|^stat::|ERROR|SUMMARY' "$build/rtf-fuzz.log" || true
exit "$status"
