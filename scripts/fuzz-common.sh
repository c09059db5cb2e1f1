# Sourced by the fuzz scripts: the clang build with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/ (or $FUZZ_BUILD_DIR), and the
# seeds, which are the project's own test files (tests/data).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seeds=$root/tests/data

# build_fuzzers <target>...: installs clang when it is missing, configures
# and builds the named fuzz targets.
build_fuzzers() {
  if ! command -v clang++ >/dev/null; then
    local sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKESTRUN_FUZZ=ON -DKESTRUN_TESTS=OFF -DKESTRUN_BENCH=OFF >/dev/null
  cmake --build "$build" --target "$@"
}

# require_seeds <folder>...: a missing seed folder is an error, not an empty run.
require_seeds() {
  local dir
  for dir in "$@"; do
    [[ -d $dir ]] || { echo "fuzz seeds missing: $dir" >&2; exit 1; }
  done
}
