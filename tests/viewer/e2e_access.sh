#!/usr/bin/env bash
# The programs for a user without a mouse and without sight, on the sample
# disc, on an X server of their own (Xvfb) with a session bus and the
# accessibility bus of their own (at-spi2-core), accessibility turned on the
# way a screen reader turns it on (org.a11y.Status ScreenReaderEnabled):
#  - the launcher: its buttons named, Tab between them, Enter on run starts
#    the viewer;
#  - the viewer: no focus ring while only the mouse is used, the ring around
#    the focused menu item after the first Tab;
#  - every page: each control with a role and a name, "press" on a menu item
#    opens its page, a tour by keys alone enters and leaves each page
#    (e2e_access.py, which reads the tree with Debian's python3-pyatspi).
#
# Usage: e2e_access.sh <disc folder>
# A missing disc or tool is a failure: the test never passes without running.
set -euo pipefail

disc=$(cd "${1:?usage: $0 <disc folder>}" 2>/dev/null && pwd -P) || disc=$1
here=$(cd "$(dirname "$0")" && pwd)
readonly screen_w=1024 screen_h=768
# The system's Python, which has pyatspi (another python3 may come first on PATH).
readonly python=/usr/bin/python3
readonly bus_launcher=/usr/libexec/at-spi-bus-launcher

if [[ ! -x $disc/Kestrun || ! -x $disc/Kestrav.dll ]]; then
  echo "FAIL: no sample disc in $disc (build it with: cmake --build build --target disc)"
  exit 1
fi
for tool in Xvfb xdotool dbus-daemon dbus-send import convert compare $bus_launcher; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done
$python -c 'import pyatspi' 2>/dev/null || { echo "FAIL: $python has no pyatspi (python3-pyatspi)"; exit 1; }

source "$here/../support/x_session.sh"
# The names in English, whatever the caller's locale (e2e_access.py reads them).
export LC_ALL=C.UTF-8
unset LANGUAGE
# The X server and a session bus of our own (x_session.sh), and the
# accessibility bus beside it.
start_x $screen_w $screen_h
start_accessibility_bus

# Keys go to the window with the input focus; with no window manager the
# test gives it, as a desktop does to a window that comes up.
focus_window() {
  xdotool windowfocus --sync "$1" 2>/dev/null
}

cd "$disc"
./Kestrun >"$work/kestrun.log" 2>&1 &
launcher=$!
wait_for 60 window_of_program "$disc/Kestrun" >/dev/null || fail "the launcher showed no window"
read -r window _ < <(window_of_program "$disc/Kestrun")
focus_window "$window"
$python "$here/e2e_access.py" launcher || fail "the launcher by keys and names"
launcher=

wait_for 60 window_of_program "$disc/Kestrav.dll" >/dev/null || fail "Enter on run started no viewer"
read -r window viewer < <(window_of_program "$disc/Kestrav.dll")
focus_window "$window"
wait_for 30 $python -c "import sys, pyatspi; sys.exit(not any(a and a.name == 'Kestrav' for a in pyatspi.Registry.getDesktop(0)))" \
  || fail "the viewer is not on the accessibility bus"

# The mouse alone changes nothing on screen: a click on the artwork.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}'; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# The screen into $1 once two shots half a second apart agree (the first
# frames, the pictures decoded as they are first drawn).
settled() {
  import -window root "$work/shot.png"
  sleep 0.5
  import -window root "$1"
  [[ $(differing "$work/shot.png" "$1") == 0 ]]
}
wait_for 30 settled "$work/before.png" || fail "the viewer's window did not settle"
xdotool mousemove 165 135 click 1
wait_for 30 settled "$work/mouse.png" || fail "the viewer's window did not settle after the click"
changed=$(differing "$work/before.png" "$work/mouse.png")
[[ $changed == 0 ]] || fail "a click on the artwork changed $changed pixels"
# The first Tab: the ring around item 2, just outside its click area (page
# area at 115, 85; the item at 427, 443, 50 x 63): dark, white, white, dark.
xdotool key Tab
ring_drawn() {
  import -window root "$work/key.png"
  [[ $(pixel "$work/key.png" 538 559) == '#000000' && $(pixel "$work/key.png" 539 559) == '#FFFFFF'
     && $(pixel "$work/key.png" 540 559) == '#FFFFFF' && $(pixel "$work/key.png" 541 559) == '#000000' ]]
}
wait_for 10 ring_drawn || fail "no focus ring around item 2 after Tab"
[[ $(pixel "$work/before.png" 538 559) != '#000000' || $(pixel "$work/before.png" 539 559) != '#FFFFFF' ]] \
  || fail "the ring was there before the key"
xdotool key shift+Tab
echo "viewer: a click changes nothing on screen, the first Tab draws the ring"

$python "$here/e2e_access.py" viewer Kestrav || fail "the viewer's pages by keys and names"
echo "PASS: both programs by keys alone and named for a screen reader"
