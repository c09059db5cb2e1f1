#!/usr/bin/env bash
# The viewer as a blind user hears it: the Orca screen reader on an X server
# of its own (Xvfb), with a session bus, the accessibility bus and
# speech-dispatcher of its own (espeak-ng into ALSA's null device: the voice
# is made, nobody hears it). Orca's debug log records every utterance
# ("SPEECH OUTPUT: '...'"); the viewer, on the sample disc, is driven by keys
# (xdotool) and the log is checked:
#  - no button's key binding ("Space") read after its name;
#  - nothing spoken by itself while a lesson plays (no percentage);
#  - the position slider spoken as a time ("0:06");
#  - each page's name spoken once as it is entered;
#  - F1's keys list read, and closed by Escape.
# Each step waits for the utterance it expects; a later utterance (the next
# step's) closes the window in which a repetition is looked for.
#
# Usage: e2e_orca.sh <disc folder> [fa]
# With fa, all of it on a Persian desktop (LANG=fa_IR.UTF-8; LOCPATH may
# point at the locale's files): the viewer's names and Orca's own words in
# Persian, spoken with espeak-ng's Persian voice.
# A missing disc or tool is a failure: the test never passes without running.
set -euo pipefail

disc=$(cd "${1:?usage: $0 <disc folder> [fa]}" 2>/dev/null && pwd -P) || disc=$1
language=${2:-en}
# The viewer's texts the checks look for (the disc's own hints are the same
# in both); Orca's words are not looked for, only ours.
declare -A say
if [[ $language == fa ]]; then
  say=([menu]='اصلی' [lessons]='نوار' [gallery]='نگار' [books]='کتاب' [lesson_list]='نوارها'
       [position]='موقعیت پخش' [of]=' از ' [mode]='حالت نوار' [keys]='کلیدها'
       [first_key]='نمایش همین فهرست کلیدها' [book_list]='کتاب‌ها' [book_text]='متن کتاب')
else
  say=([menu]='Menu' [lessons]='Lessons' [gallery]='Gallery' [books]='Books' [lesson_list]='Lesson list'
       [position]='Playback position' [of]=' of ' [mode]='Track bar mode' [keys]='Keys'
       [first_key]='show this list of keys' [book_list]='Book list' [book_text]='Book text')
fi
readonly first_item='نمايش نوارها همراه با متن كتاب' next_button='پخش صوت بعدي'
here=$(cd "$(dirname "$0")" && pwd)
readonly python=/usr/bin/python3
readonly bus_launcher=/usr/libexec/at-spi-bus-launcher
readonly registry=/usr/libexec/at-spi2-registryd

if [[ ! -x $disc/Kestrav.dll ]]; then
  echo "FAIL: no sample disc in $disc (build it with: cmake --build build --target disc)"
  exit 1
fi
for tool in Xvfb xdotool dbus-daemon dbus-send orca speech-dispatcher espeak-ng $bus_launcher; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done
$python -c 'import pyatspi' 2>/dev/null || { echo "FAIL: $python has no pyatspi (python3-pyatspi)"; exit 1; }

source "$here/../support/x_session.sh"
orca= speechd=
# KESTRUN_ORCA_LOG=<file> keeps Orca's whole debug log there.
trap 'kill $orca $speechd 2>/dev/null || true; [[ -z ${KESTRUN_ORCA_LOG:-} ]] || cp "$work/orca-debug.txt" "$KESTRUN_ORCA_LOG" 2>/dev/null; cleanup' EXIT

start_x 1024 768
# Everything Orca and speech-dispatcher keep, in the run's own folders.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# The sound: ALSA's null device for everyone (the lesson, the voice), played
# at the pace of the clock, heard by nobody.
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
if [[ $language == fa ]]; then
  export LANG=fa_IR.UTF-8
else
  export LANG=C.UTF-8
fi
export LC_ALL=$LANG
unset LANGUAGE

start_accessibility_bus

# speech-dispatcher with espeak-ng, its sound through ALSA.
speechd_conf=$work/speechd
cp -r /etc/speech-dispatcher "$speechd_conf"
cat >>"$speechd_conf/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
speech-dispatcher -s -t 0 -C "$speechd_conf" -S "$work/speechd.sock" -P "$work/speechd.pid" -L "$work" \
  >"$work/speechd-out.log" 2>&1 &
speechd=$!
wait_for 30 test -S "$work/speechd.sock" || fail "speech-dispatcher did not start"

log=$work/orca-debug.txt
# Orca's debug log, written line by line (Orca leaves it to Python's buffer,
# which would hold the last utterances back), and no braille display to look for.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
from orca import debug, settings
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
settings.enableBraille = False
PY
orca --replace --debug-file="$log" >"$work/orca.log" 2>&1 &
orca=$!

# The utterances in Orca's log, one a line, from line $1 of the log on.
spoken_from() { tail -n "+$1" "$log" 2>/dev/null | grep -o "SPEECH OUTPUT: '.*'" | sed "s/^SPEECH OUTPUT: '\\(.*\\)'.*/\\1/" || true; }
lines() { wc -l <"$log" 2>/dev/null || echo 0; }
# The utterances from line $1 of the log to line $2.
spoken_between() { head -n "$2" "$log" | tail -n "+$1" | grep -o "SPEECH OUTPUT: '.*'" | sed "s/^SPEECH OUTPUT: '\\(.*\\)'.*/\\1/" || true; }
# How often the utterances from line $1 to line $2 say $3 (the whole
# utterance or its start: "Books panel.").
count() { spoken_between "$1" "$2" | grep -Ec "^$3( |\$|\\.)" || true; }
# Fails unless the utterances from line $1 to line $2 say $3 exactly once.
once() {
  (( $(count "$1" "$2" "$3") == 1 )) || fail "\"$3\" was not said once: $(spoken_between "$1" "$2" | tr '\n' '|')"
}
key() { xdotool key --window "$window" "$@"; }
# Waits for an utterance matching the regular expression $2 from line $1 on.
heard() { spoken_from "$1" | grep -Eq "$2"; }
expect() {
  wait_for 60 heard "$1" "$2" || { cp "$log" "$work/orca-debug.log"; fail "Orca did not say /$2/ ($3); it said: $(spoken_from "$1" | tr '\n' '|')"; }
}

wait_for 60 heard 1 '.' || { cp "$log" "$work/orca-debug.log" 2>/dev/null || true; fail "Orca did not start"; }

mark=$(lines)
cd "$disc"
./Kestrav.dll >"$work/kestrav.log" 2>&1 &
viewer=$!
wait_for 60 window_of_program "$disc/Kestrav.dll" >/dev/null || fail "the viewer showed no window"
read -r window _ < <(window_of_program "$disc/Kestrav.dll")
# No window manager: the test gives the window the focus, as a desktop does.
xdotool windowfocus --sync "$window" 2>/dev/null || true
expect "$mark" 'Kestrav' "the window as it comes up"
# The focus starts on the first menu item, after the menu's name.
expect "$mark" "$first_item" "the first menu item"
window_up=$mark

# The lessons page: its name once, then the list and its row.
mark=$(lines)
key Return
expect "$mark" "${say[lesson_list]}" "the lesson list as the page opens"
enter_lessons=$mark
once "$window_up" "$mark" "${say[menu]}"
# Down: each row starts its lesson, up to the fourth (30 s, long enough for
# the steps below on a loaded machine).
lesson_start=$(lines)
for row in 002 003 004; do
  mark=$(lines)
  key Down
  expect "$mark" "$row" "row $row"
done
once "$enter_lessons" "$(lines)" "${say[lessons]}"

# Waits until the slider's $1 (name or description), read from the tree as
# it is now, tells a time past 0:03.
slider_past() {
  FACTOR=${KESTRUN_TEST_TIME_FACTOR:-1} POSITION=${say[position]} OF=${say[of]} FIELD=$1 $python - <<'PY'
import os, re, sys, time, pyatspi
def find(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRole() == pyatspi.ROLE_SLIDER and node.name.startswith(os.environ['POSITION']):
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), depth + 1)
        if found:
            return found
    return None
time_in = {'name': re.escape(os.environ['POSITION']) + r' (\d+):(\d\d)$',
           'description': r'(\d+):(\d\d)' + re.escape(os.environ['OF'])}[os.environ['FIELD']]
end = time.time() + 60 * float(os.environ['FACTOR'])
said = None
while time.time() < end:
    try:
        for app in pyatspi.Registry.getDesktop(0):
            if app and app.name == 'Kestrav':
                slider = find(app)
                if not slider:
                    continue
                # As it is now: nothing tells of its change while the lesson
                # plays, and the client keeps what it first read.
                slider.clear_cache()
                said = getattr(slider, os.environ['FIELD'])
                m = re.search(time_in, said)
                if m and int(m.group(1)) * 60 + int(m.group(2)) >= 3:
                    sys.exit(0)
    except Exception as e:
        said = repr(e)
    time.sleep(0.2)
print('the slider\'s %s: %s' % (os.environ['FIELD'], said))
sys.exit(1)
PY
}

# While the lesson plays: until it stands past 0:03 (the slider's
# description), then Tab to the slider, which in seek mode (the page's
# first) says the time a seek to its thumb would go to.
slider_past description || fail "the lesson did not reach 0:03"
mark=$(lines)
key Tab
expect "$mark" "${say[position]} 0:00" "the slider's time as it is reached"
expect "$mark" "0:[0-2][0-9]${say[of]}0:30" "the lesson's time in the slider's description"
mark=$(lines)
key Tab
expect "$mark" "$next_button" "the next button"
if spoken_from "$lesson_start" | grep -Eiq 'percent|[0-9]%'; then
  fail "a percentage was spoken while the lesson played: $(spoken_from "$lesson_start" | tr '\n' '|')"
fi

# F1: the keys list, read as text; Escape closes it and the page stays.
mark=$(lines)
key F1
expect "$mark" "^${say[keys]}" "the keys list as it opens"
mark=$(lines)
key Down
expect "$mark" "${say[first_key]}" "the list's next line"
mark=$(lines)
key Escape
expect "$mark" "$next_button" "the button again as the list closes"
if spoken_from "$mark" | grep -q "^${say[menu]}"; then fail "Escape in the keys list left the page"; fi

# Position mode (the mode button, two stops on), then back to the slider:
# now it follows the lesson, and says where the lesson stands as the focus
# arrives (its name made current then; nothing told it while it moved).
mark=$(lines)
key Tab Tab
expect "$mark" "${say[mode]}" "the mode button"
mark=$(lines)
key Return
# The thumb follows at the page's next tick, up to a second after the switch.
slider_past name || fail "the slider did not follow the lesson in position mode"
key shift+Tab shift+Tab shift+Tab
expect "$mark" "${say[position]} 0:(0[3-9]|[12][0-9]|30)" "the slider's time in position mode"
mark=$(lines)
key Tab
expect "$mark" "$next_button" "the next button again"

# Escape: back to the menu, its name once.
mark=$(lines)
key Escape
expect "$mark" "$first_item" "the menu item as the menu comes back"
enter_menu=$mark
# Along the menu to the books (the third item): its name once, then the list.
mark=$(lines)
key Left
expect "$mark" "${say[gallery]}" "the second menu item"
mark=$(lines)
key Left
expect "$mark" "${say[books]}" "the third menu item"
once "$enter_menu" "$(lines)" "${say[menu]}"
mark=$(lines)
key Return
expect "$mark" "${say[book_list]}" "the book list as the page opens"
enter_books=$mark
mark=$(lines)
key Tab
expect "$mark" "${say[book_text]}" "the book's text"
once "$enter_books" "$(lines)" "${say[books]}"

if spoken_from "$enter_books" | grep -q "${say[lesson_list]}\|${say[position]}"; then
  fail "the books page spoke the lesson page's controls: $(spoken_from "$enter_books" | tr '\n' '|')"
fi

# Never a key binding after a name.
if spoken_from 1 | grep -Eq '(^| )Space\.?( |$)'; then
  fail "a key binding was spoken: $(spoken_from 1 | grep -E 'Space' | tr '\n' '|')"
fi
echo "Orca said, in order:"
spoken_from 1 | sed 's/^/  /'
echo "PASS: the viewer as Orca speaks it"
