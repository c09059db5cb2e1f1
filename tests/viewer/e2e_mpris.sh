#!/usr/bin/env bash
# The viewer on the sample disc as a desktop's media player, on an X server
# of its own (Xvfb) with a session bus of its own: a lesson clicked in the
# list is the player playerctl sees, with its title; the media keys sent
# through the window system (xdotool key XF86Audio...) play, pause, go to the
# next and previous lesson and stop it, under the US and the Persian
# (setxkbmap ir) keyboard layout; back on the menu there is no player.
#
# Usage: e2e_mpris.sh <disc folder>
# A missing disc or tool is a failure: the test never passes without running.
set -euo pipefail

disc=$(cd "${1:?usage: $0 <disc folder>}" 2>/dev/null && pwd -P) || disc=$1
here=$(cd "$(dirname "$0")" && pwd)
if [[ ! -x $disc/Kestrav.dll ]]; then
  echo "FAIL: no sample disc in $disc (build it with: cmake --build build --target disc)"
  exit 1
fi
for tool in Xvfb xdotool dbus-daemon playerctl setxkbmap; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done

source "$here/../support/x_session.sh"
start_x 1024 768

player() { playerctl -p kestrav "$@" 2>/dev/null; }
status_is() { [[ $(player status) == "$1" ]]; }
title_is() { [[ $(player metadata xesam:title) == "$1" ]]; }
no_player() { ! playerctl -l 2>/dev/null | grep -qx kestrav; }
# The first two lessons' titles, from the disc's list file (code page 1256).
title_of() { iconv -f CP1256 -t UTF-8 "$disc/dorvmatn/navarha.txt" | tr -d '\r' | sed -n "${1}p" | cut -d= -f2-; }
first=$(title_of 1) second=$(title_of 2)
[[ -n $first && -n $second ]] || fail "no lesson titles in the disc's list"

cd "$disc"
./Kestrav.dll >"$work/kestrav.log" 2>&1 &
viewer=$!
wait_for 60 window_of_program "$disc/Kestrav.dll" >/dev/null || fail "the viewer showed no window"
read -r window _ < <(window_of_program "$disc/Kestrav.dll")
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The menu's music plays, and is no player.
wait_for 30 shows_picture 800x600+115+85 || fail "the menu was not drawn"
no_player || fail "the menu's music is offered as a player"

# The lessons item of the menu, then the first lesson's row.
menu_there=$(pixel_at 515 178)
xdotool mousemove 663 560 click 1
wait_for 30 pixel_is_not 515 178 "$menu_there" || fail "the lessons page did not show"
xdotool mousemove 515 178 click 1
wait_for 30 title_is "$first" || fail "playerctl does not name the first lesson ($first): $(player metadata xesam:title)"
wait_for 30 status_is Playing || fail "the lesson does not play"

for layout in us ir; do
  setxkbmap "$layout" || fail "could not switch the keyboard to $layout"
  xdotool key XF86AudioPlay
  wait_for 30 status_is Paused || fail "$layout: XF86AudioPlay did not pause: $(player status)"
  xdotool key XF86AudioPlay
  wait_for 30 status_is Playing || fail "$layout: XF86AudioPlay did not play again: $(player status)"
  xdotool key XF86AudioNext
  wait_for 30 title_is "$second" || fail "$layout: XF86AudioNext did not start the second lesson"
  xdotool key XF86AudioPrev
  wait_for 30 title_is "$first" || fail "$layout: XF86AudioPrev did not go back to the first lesson"
  xdotool key XF86AudioStop
  wait_for 30 status_is Stopped || fail "$layout: XF86AudioStop did not stop: $(player status)"
  xdotool key XF86AudioPlay
  wait_for 30 status_is Playing || fail "$layout: XF86AudioPlay did not play after stop"
done

# The return button: back on the menu, no player.
xdotool mousemove 164 650 click 1
wait_for 30 no_player || fail "the player stayed on the bus after the return to the menu"
echo "ok: playerctl names the lesson; the media keys play, pause, skip and stop under the us and ir layouts"
