#!/usr/bin/env bash
# End to end on the sample disc, on an X server of its own (Xvfb): Kestrun
# shows its window centred on the screen, the pointer moves over the run
# button and clicks it, a window of the viewer ("Kestrav.dll" of the disc)
# appears and the launcher has ended with exit code 0.
#
# Usage: e2e_run_button.sh <disc folder> [screenshot.png]
# With a second argument the launcher's window is saved there before the click.
# A missing disc or tool is a failure: the test never passes without running.
set -euo pipefail

disc=$(cd "${1:?usage: $0 <disc folder> [screenshot.png]}" 2>/dev/null && pwd -P) || disc=$1
shot=${2:-}
readonly screen_w=1024 screen_h=768 win_w=713 win_h=476

if [[ ! -x $disc/Kestrun || ! -x $disc/Kestrav.dll ]]; then
  echo "FAIL: no sample disc in $disc (build it with: cmake --build build --target disc)"
  exit 1
fi
for tool in Xvfb xdotool dbus-daemon import; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done

source "$(dirname "$0")/../support/x_session.sh"
start_x $screen_w $screen_h

# The visible top-level window of process $1 ("" when none).
window_of() {
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    if [[ $(xdotool getwindowpid "$w" 2>/dev/null) == "$1" ]]; then
      echo "$w"
      return
    fi
  done
}
has_window() { [[ -n $(window_of "$1") ]]; }

cd "$disc"
./Kestrun >"$work/kestrun.log" 2>&1 &
launcher=$!
wait_for 60 has_window $launcher || fail "the launcher showed no window"
win=$(window_of $launcher)
eval "$(xdotool getwindowgeometry --shell "$win")"
expected_x=$(((screen_w - win_w) / 2)) expected_y=$(((screen_h - win_h) / 2))
[[ $WIDTH == "$win_w" && $HEIGHT == "$win_h" ]] || fail "launcher window is ${WIDTH}x${HEIGHT}"
[[ $X == "$expected_x" && $Y == "$expected_y" ]] || fail "launcher window at $X,$Y, not centred"

if [[ -n $shot ]]; then
  wait_for 30 shows_picture ${win_w}x${win_h}+${X}+${Y} || fail "the launcher's window shows no picture"
  import -window root -crop ${win_w}x${win_h}+${X}+${Y} +repage "$shot" || fail "no screenshot"
  echo "screenshot: $shot"
fi

click_run_button $X $Y

launcher_gone() { ! kill -0 $launcher 2>/dev/null; }
wait_for 30 launcher_gone || fail "the launcher did not end after the run click"
status=0
wait $launcher || status=$?
launcher=
[[ $status == 0 ]] || fail "the launcher ended with exit code $status"

# The viewer is a process of its own: find it by its window on our display.
wait_for 60 window_of_program "$disc/Kestrav.dll" >/dev/null || fail "no window of the viewer appeared"
read -r _ viewer < <(window_of_program "$disc/Kestrav.dll")
[[ $(readlink -f "/proc/$viewer/cwd") == "$disc" ]] || fail "the viewer runs in $(readlink -f /proc/$viewer/cwd)"
echo "PASS: the run click started the viewer (pid $viewer) in $disc and the launcher ended"
