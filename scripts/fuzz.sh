#!/usr/bin/env bash
# Fuzzes the readers of content bytes and the player-control calls' arguments:
# scripts/fuzz.sh [TARGET] [SECONDS]
#   TARGET   bmp, jpeg, list, rtf, mp3, mpeg_ps, wav, mpris, or all (the default)
#   SECONDS  how long each target runs (default 600)
# Installs what is missing (clang with libFuzzer, from scripts/packages.txt),
# builds the targets with the address and undefined-behaviour sanitizers into
# build-fuzz/ (or $FUZZ_BUILD_DIR) and runs them one after the other, niced,
# seeded from tests/data and from small generated seeds. New inputs go to
# build-fuzz/fuzz-corpus/<target>, a failing input to build-fuzz/fuzz-artifacts/,
# each run's whole output to build-fuzz/fuzz-logs/<target>.log. Ends non-zero
# when a target found a crash, a leak or a hang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
all=(bmp jpeg list rtf mp3 mpeg_ps wav mpris)
which=${1:-all}
seconds=${2:-600}

if [[ $which == all ]]; then
  targets=("${all[@]}")
elif [[ " ${all[*]} " == *" $which "* ]]; then
  targets=("$which")
else
  echo "usage: $0 [${all[*]// /|}|all] [SECONDS]" >&2
  exit 2
fi
[[ $seconds =~ ^[0-9]+$ ]] || { echo "SECONDS must be a number: $seconds" >&2; exit 2; }

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRUN_FUZZ=ON -DKESTRUN_TESTS=OFF -DKESTRUN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_seeds "${targets[@]/%/_fuzz}"

export QT_QPA_PLATFORM=offscreen

mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
failed=()
for target in "${targets[@]}"; do
  read -r -a seeds < <(grep "^$target " "$build/tests/fuzz/seeds.txt" | cut -d' ' -f2-)
  corpus=$build/fuzz-corpus/$target
  log=$build/fuzz-logs/$target.log
  mkdir -p "$corpus"
  echo "== $target: $seconds s (log: $log)"
  status=0
  # One worker, niced: the machine is shared, so a unit is given 30 s before
  # it counts as a hang (the sanitizers and a loaded machine stretch units).
  nice -n 15 "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  grep -E '^Done|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)|ERROR|SUMMARY|artifact' "$log" || true
  ((status == 0)) || failed+=("$target")
done
if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
