#!/usr/bin/env bash
# End to end under --scale fit, on the sample disc and an X server of its own
# (Xvfb): Kestrun's window drawn at the page's fitting scale and centred, its
# run button clicked where it stands at that scale, and the viewer's page on
# the screen centred and as large as the screen allows, filling its height
# or width, read from a screenshot.
#
# Usage: e2e_fit.sh <disc folder> [WIDTHxHEIGHT] [screenshot prefix]
# The screen is 1920x1080 unless given. With a prefix, the screen is saved
# as <prefix>-launcher.png and <prefix>-viewer.png.
# A missing disc or tool is a failure: the test never passes without running.
set -euo pipefail

disc=$(cd "${1:?usage: $0 <disc folder> [WIDTHxHEIGHT] [screenshot prefix]}" 2>/dev/null && pwd -P) || disc=$1
size=${2:-1920x1080}
prefix=${3:-}
screen_w=${size%x*} screen_h=${size#*x}

if [[ ! -x $disc/Kestrun || ! -x $disc/Kestrav.dll ]]; then
  echo "FAIL: no sample disc in $disc (build it with: cmake --build build --target disc)"
  exit 1
fi
for tool in Xvfb xdotool dbus-daemon convert; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done

source "$(dirname "$0")/../support/x_session.sh"
start_x "$screen_w" "$screen_h"
unset KESTRUN_OPTIONS

# The programs' factor, in hundredths: the largest at which the 800 x 600
# page fits the screen (Xvfb has no panel, so the work area is all of it).
hundredths=$((100 * screen_w / 800 < 100 * screen_h / 600 ? 100 * screen_w / 800 : 100 * screen_h / 600))
scaled() { echo $((($1 * hundredths + 50) / 100)); }   # layout pixels to device pixels, rounded
near() { local d=$(($1 - $2)); ((d >= -$3 && d <= $3)); }

cd "$disc"
./Kestrun --scale fit >"$work/kestrun.log" 2>&1 &
launcher=$!
wait_for 60 window_of_program "$disc/Kestrun" >/dev/null || fail "the launcher showed no window"
read -r win _ < <(window_of_program "$disc/Kestrun")
eval "$(xdotool getwindowgeometry --shell "$win")"
win_w=$(scaled 713) win_h=$(scaled 476)
near "$WIDTH" "$win_w" 1 && near "$HEIGHT" "$win_h" 1 \
  || fail "launcher window is ${WIDTH}x${HEIGHT}, not ${win_w}x${win_h} (scale $hundredths/100)"
near "$X" $(((screen_w - win_w) / 2)) 2 && near "$Y" $(((screen_h - win_h) / 2)) 2 \
  || fail "launcher window at $X,$Y, not centred"
if [[ -n $prefix ]]; then
  sleep 2 # the first paint, the JPEG decoded
  import -window root "$prefix-launcher.png" || fail "no screenshot"
  echo "screenshot: $prefix-launcher.png"
fi

# The run button at the scale: the pointer onto its picture, then off it
# onto the click area beneath, then the click.
xdotool mousemove $((X + $(scaled 356))) $((Y + $(scaled 350)))
sleep 0.5
xdotool mousemove $((X + $(scaled 357))) $((Y + $(scaled 350)))
sleep 0.5
xdotool click 1

wait_for 60 window_of_program "$disc/Kestrav.dll" >/dev/null || fail "no window of the viewer appeared"
read -r _ viewer < <(window_of_program "$disc/Kestrav.dll")
xdotool mousemove $((screen_w - 1)) $((screen_h - 1))

# The page on the screenshot: the box around everything that is not black.
page_w=$(scaled 800) page_h=$(scaled 600)
page_box() {
  import -window root "$work/viewer.png" 2>/dev/null || return 1
  box=$(convert "$work/viewer.png" -fill white +opaque black -format '%@' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  near "${BASH_REMATCH[1]}" "$page_w" 2 && near "${BASH_REMATCH[2]}" "$page_h" 2
}
wait_for 60 page_box || fail "the screen shows no page of ${page_w}x${page_h} (the box of what is not black: ${box:-none})"
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
near "$x" $(((screen_w - w) / 2)) 2 && near "$y" $(((screen_h - h) / 2)) 2 || fail "page at $x,$y, not centred ($box)"
near "$h" "$screen_h" 2 || near "$w" "$screen_w" 2 || fail "page ${w}x${h} fills neither the height nor the width"
if [[ -n $prefix ]]; then
  cp "$work/viewer.png" "$prefix-viewer.png"
  echo "screenshot: $prefix-viewer.png"
fi
echo "PASS: at ${hundredths}/100 the launcher stood centred and the viewer's page fills the screen centred ($box)"
