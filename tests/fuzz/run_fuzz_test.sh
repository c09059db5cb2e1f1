#!/usr/bin/env bash
# One fuzz target as a test: run_fuzz_test.sh <target> <seconds> <work folder> <seed folder>...
# Every seed runs first; then new inputs for the given seconds.
set -euo pipefail
target=$1 seconds=$2 work=$3
shift 3
name=$(basename "$target")
scratch=$work/test-corpus/$name
rm -rf "$scratch"
mkdir -p "$scratch" "$work/fuzz-artifacts"
for seeds in "$@"; do
  [[ -d $seeds ]] || { echo "fuzz seeds missing: $seeds" >&2; exit 1; }
done
# -timeout: a unit slower than this is a hang (the sanitizers and a busy
# machine stretch units, so it is generous).
exec "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/fuzz-artifacts/$name-" "$scratch" "$@"
