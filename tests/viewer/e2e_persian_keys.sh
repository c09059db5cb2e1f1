#!/usr/bin/env bash
# The book page's reading keys under the Persian keyboard layout
# (setxkbmap ir), sent through the window system as a keyboard sends them
# (xdotool, by the layout's own key symbols), on the sample disc under Xvfb:
#  - Ctrl and the key of F (which writes ب) opens the find bar;
#  - the Persian yeh typed into it finds the book's Arabic yeh: the hits
#    are highlighted;
#  - a screen reader hears the count change as F3 moves on (through AT-SPI,
#    e2e_find_access.py);
#  - Escape closes the bar and its highlights, the next Escape leaves the page;
#  - Ctrl and the keys of = and - change the text's size, Ctrl and the key
#    of 0 (which writes ۰) gives it its own size again.
#
# Usage: e2e_persian_keys.sh <disc folder>
set -euo pipefail

disc=$(cd "${1:?usage: $0 <disc folder>}" 2>/dev/null && pwd -P) || disc=$1
here=$(cd "$(dirname "$0")" && pwd)
if [[ ! -x $disc/Kestrav.dll ]]; then
  echo "FAIL: no sample disc in $disc (build it with: cmake --build build --target disc)"
  exit 1
fi
readonly python=/usr/bin/python3
readonly bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool setxkbmap dbus-daemon dbus-send import compare $bus_launcher; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done
$python -c 'import pyatspi' 2>/dev/null || { echo "FAIL: $python has no pyatspi (python3-pyatspi)"; exit 1; }

source "$here/../support/x_session.sh"
start_x 1024 768
# The accessibility bus, turned on as a screen reader turns it on.
start_accessibility_bus
setxkbmap ir || fail "no Persian layout (setxkbmap ir)"

cd "$disc"
./Kestrav.dll >"$work/kestrav.log" 2>&1 &
viewer=$!
wait_for 60 window_of_program "$disc/Kestrav.dll" >/dev/null || fail "the viewer showed no window"
read -r window _ < <(window_of_program "$disc/Kestrav.dll")
xdotool windowfocus --sync "$window" 2>/dev/null

# The page area at (115, 85) on this screen; the book text's view below the
# list, the find bar's field over its lower edge.
readonly ground='#CDDBB5' field='#E2D5B8' hit='#FAE28C'
readonly text_area=736x342+151+277 field_x=300 field_y=607
# Colours as ImageMagick writes them at 8 bits a channel.
colour_at() { import -window root -crop "1x1+$1+$2" -depth 8 +repage txt:- 2>/dev/null | tail -n1 | awk '{print $3}'; }
wait_for 30 shows_picture 800x600+115+85 || fail "the menu did not show"
on_books_page() {
  [[ $(colour_at $field_x $field_y) == "$ground" ]] && return 0
  xdotool mousemove 474 559 click 1   # the books item, once the menu takes clicks
  return 1
}
wait_for 30 on_books_page || fail "the book page did not show: $(colour_at $field_x $field_y)"

xdotool key ctrl+Arabic_beh
wait_for 10 test "$(colour_at $field_x $field_y)" = $field || fail "Ctrl and the key of F opened no find bar"
xdotool key Farsi_yeh
xdotool mousemove 515 160 click 1   # the second book, which writes the Arabic yeh
hits() { import -window root -crop $text_area -depth 8 +repage txt:- 2>/dev/null | grep -c "$hit" || true; }
some_hits() { (($(hits) > 0)); }
wait_for 20 some_hits || fail "the Persian yeh found no Arabic yeh in the book"
# Back into the field, where a screen reader hears the count.
xdotool key ctrl+Arabic_beh
$python "$here/e2e_find_access.py" || fail "the find bar for a screen reader"

xdotool key Escape
wait_for 10 test "$(hits)" = 0 || fail "Escape left the highlights"
[[ $(colour_at $field_x $field_y) != "$field" ]] || fail "Escape left the find bar open"

shot() { import -window root -crop $text_area +repage "$work/$1.png"; }
same() { [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]; }
changed_from() { shot now; ! same "$1" now; }
looks_like() { shot now; same "$1" now; }
shot own
xdotool key ctrl+equal
wait_for 10 changed_from own || fail "Ctrl and the key of = left the text's size"
xdotool key ctrl+Farsi_0
wait_for 10 looks_like own || fail "Ctrl and the key of 0 did not give the text its own size"
xdotool key ctrl+minus
wait_for 10 changed_from own || fail "Ctrl and the key of - left the text's size"
xdotool key ctrl+Farsi_0
wait_for 10 looks_like own || fail "the text's own size did not come back"

xdotool key Escape
wait_for 10 changed_from own || fail "the second Escape did not leave the page"
echo "PASS: find and text size by the Persian layout's keys"
