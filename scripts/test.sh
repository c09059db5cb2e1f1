#!/usr/bin/env bash
# The README's test command: installs what is missing, builds, runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
# The soak (label "soak") runs for minutes: on its own, see the README.
ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE soak
