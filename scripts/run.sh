#!/usr/bin/env bash
# The README's run command: installs what is missing, builds, writes the
# sample disc and starts the launcher in it, with the options the installed
# desktop entry starts it with (read from packaging/kestrun.desktop, so the
# two never differ). Without a display it starts Xvfb on :99 and says so.
#
#   scripts/run.sh                  as the desktop entry starts it
#   scripts/run.sh --plain          with no option, as the disc's own program runs
#   scripts/run.sh -- ARGS...       with these arguments instead (--plain ARGS... adds them to none)
#
# KESTRUN_RUN_DRY=1 prints the launcher's arguments, one a line, and stops
# before anything is installed, built or started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
entry=${KESTRUN_DESKTOP_ENTRY:-$root/packaging/kestrun.desktop}

# The arguments of the entry's Exec line after the program, without its
# field codes (%f: the file a file manager opens with it; none here).
entry_options() {
  local line
  line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$1" | head -n1)
  [[ -n $line ]] || { echo "no Exec line in $1" >&2; return 1; }
  local words
  read -r -a words <<<"$line"
  local word
  for word in "${words[@]:1}"; do
    [[ $word == %? ]] && continue
    printf '%s\n' "$word"
  done
}

plain=false
args=()
from_entry=true
while (($#)); do
  case $1 in
    --plain) plain=true; from_entry=false; shift ;;
    --) shift; args+=("$@"); from_entry=false; break ;;
    *) args+=("$1"); from_entry=false; shift ;;
  esac
done
if $from_entry; then
  mapfile -t args < <(entry_options "$entry")
  echo "Starting Kestrun as its desktop entry does: ${args[*]} (scripts/run.sh --plain: with no option)"
elif $plain && ((${#args[@]} == 0)); then
  echo "Starting Kestrun with no option, as the disc's own program runs"
fi

if [[ ${KESTRUN_RUN_DRY:-} == 1 ]]; then
  ((${#args[@]} == 0)) || printf '%s\n' "${args[@]}"
  exit 0
fi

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
exec ./Kestrun "${args[@]}"
