#!/usr/bin/env bash
# The README's test command: installs what is missing, builds, runs every test.
#   scripts/test.sh             into build/ (or $BUILD_DIR)
#   scripts/test.sh --sanitize  into build-asan/ (or $BUILD_DIR): clang with
#       AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer over
#       every library, program and test, and the fuzz targets run briefly on
#       their seeds as tests of their own (fuzz.*)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=false
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=true ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
# The soak (label "soak") runs for minutes: on its own, see the README.
if ! $sanitize; then
  "$root/scripts/build.sh"
  cd "${BUILD_DIR:-$root/build}"
  exec ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE soak
fi

build=${BUILD_DIR:-$root/build-asan}
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRUN_SANITIZE=ON -DKESTRUN_FUZZ=ON -DKESTRUN_BENCH=OFF
source "$root/tests/sanitizers/options.sh"
cd "$build"
exec ctest --output-on-failure -j "$(nproc)" --timeout 1800 -LE soak
