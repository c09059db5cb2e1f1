#!/usr/bin/env bash
# The README's run command: installs what is missing, builds, writes the
# sample disc and starts the launcher in it. Without a display it starts
# Xvfb on :99 and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cmake --build "$build" --target disc
disc="$build/disc"
if [[ -z "${DISPLAY:-}" ]]; then
  export DISPLAY=:99
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb :99 -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
    sleep 1
  fi
  echo "No display was set: running on Xvfb $DISPLAY"
fi
cd "$disc"
exec ./Kestrun
