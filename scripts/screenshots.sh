#!/usr/bin/env bash
# Takes the pictures of docs/ from the running programs on the sample disc,
# each on an X server of its own (Xvfb, 1024 x 768): the launcher, the menu,
# the lesson player, the gallery in picture and in video mode, the book
# reader and the about page, the viewer under a Persian locale as a Persian
# desktop shows it. These are the pictures the AppStream listing names when
# the build is given their address (KESTRUN_SCREENSHOT_URL, README).
#
#   scripts/screenshots.sh [build folder] [output folder]   (build, docs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(mkdir -p "${2:-$root/docs}" && cd "${2:-$root/docs}" && pwd)
cmake --build "$build" --target disc Kestrun Kestrav
disc=$build/disc
source "$root/tests/support/x_session.sh"

# The screen's checksum, to see it change and settle.
screen_sum() { import -window root rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# Until the screen has stood still for half a second (a wipe or a clip's
# first pictures drawn), at most $1 seconds.
settle() {
  local last now still=0
  last=$(screen_sum)
  for ((i = 0; i < $1 * 10; i++)); do
    sleep 0.1
    now=$(screen_sum)
    if [[ $now == "$last" ]]; then ((++still >= 5)) && return 0; else still=0; fi
    last=$now
  done
}
changed_from() { [[ $(screen_sum) != "$1" ]]; }
click_at() {
  local before
  before=$(screen_sum)
  xdotool mousemove "$1" "$2" click 1
  wait_for 10 changed_from "$before" || true
}
shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }

start_x 1024 768
# The launcher, as its end-to-end test takes it.
bash "$root/tests/launcher/e2e_run_button.sh" "$disc" "$out/launcher.png" >"$work/launcher.log"
echo "$out/launcher.png"

viewer_fa() {
  (cd "$disc" && LANG=fa_IR.UTF-8 LC_ALL=fa_IR.UTF-8 exec ./Kestrav.dll) >"$work/viewer.log" 2>&1 &
  viewer=$!
  wait_for 60 shows_picture 800x600+115+85 || fail "the viewer's menu did not show"
  settle 10
}
viewer_done() { kill "$viewer" 2>/dev/null || true; wait "$viewer" 2>/dev/null || true; viewer=; }

# The menu, the pointer resting on the gallery item: its frame and caption.
(cd "$disc" && exec ./Kestrav.dll) >"$work/viewer.log" 2>&1 &
viewer=$!
wait_for 60 shows_picture 800x600+115+85 || fail "the viewer's menu did not show"
xdotool mousemove 545 560
settle 10
shot menu
viewer_done

viewer_fa
click_at 660 559                  # the lessons item
click_at 697 553                  # the track bar follows the playback
click_at 515 394                  # lesson 012
settle 5
sleep 2                           # a little way into the lesson
shot lessons
click_at 164 650                  # back to the menu
click_at 474 559                  # the books item
click_at 515 160                  # the second book
settle 10
shot books
click_at 164 650
click_at 375 559                  # the about item
click_at 614 583                  # the first text
settle 10
shot about
click_at 164 650
click_at 567 559                  # the gallery item
click_at 660 555                  # picture mode: picture 1
for _ in 1 2 3; do click_at 578 555; settle 5; done   # next, three times, each a wipe
xdotool mousemove 900 700
settle 5
shot gallery
click_at 519 578                  # video mode: clip 1
xdotool mousemove 900 700
sleep 2                           # a frame of the clip playing
shot gallery-video
viewer_done
