# Helpers for the end-to-end scripts that run the programs on an X server of
# their own. Sourcing it makes $work, a scratch folder whose *.log files are
# shown when a check fails; at exit the folder goes, and the processes whose
# ids the script keeps in $viewer, $launcher, $session_bus and $xvfb are ended.

work=$(mktemp -d)
xvfb= launcher= viewer= session_bus= a11y_bus=
cleanup() {
  for pid in $viewer $launcher $a11y_bus $session_bus $xvfb; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Shows the reason and the logs, and ends the script with failure.
fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do
    [[ -e $log ]] || continue
    echo "--- $(basename "$log")"
    cat "$log"
  done
  exit 1
}

# Polls "$@" every 0.1 s for up to $1 seconds (times KESTRUN_TEST_TIME_FACTOR
# when it is set).
wait_for() {
  local tenths=$(($1 * 10 * ${KESTRUN_TEST_TIME_FACTOR:-1})); shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The colour of the screen's pixel at ($1, $2), as ImageMagick writes it.
pixel_at() {
  import -window root -crop "1x1+$1+$2" +repage txt:- 2>/dev/null | tail -n1 | awk '{print $3}'
}
pixel_is_not() { [[ $(pixel_at "$1" "$2") != "$3" ]]; }

# Whether the screen's rectangle $1 (WxH+X+Y) shows a picture: many colours,
# where a window not painted yet shows one or two.
shows_picture() {
  local colours
  colours=$(import -window root -crop "$1" +repage -format %k info:- 2>/dev/null) || return 1
  ((colours > 64))
}

# Starts Xvfb with a screen of $1 x $2 on a display number no one else uses
# (Xvfb picks it and writes it when ready), points DISPLAY at it and sets
# $xvfb to its process. The programs get a runtime folder of this run's own,
# where the launcher's one-copy guard lives, and no platform chosen.
# -noreset: by default the server resets whenever its last client leaves, and
# a client that connects during the reset is dropped. The launcher leaving
# just as the viewer it started connects is exactly that moment.
start_x() {
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  wait_for 30 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  # A session bus of the run's own, as a desktop session has. Without one,
  # the first accessible name a program sets has libdbus start a bus for the
  # display (dbus-launch --autolaunch): a fork of a program already running
  # threads, which under AddressSanitizer can hang in the child, and a bus
  # left behind after the run.
  DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/dbus.pid") \
    || fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS
  session_bus=$(cat "$work/dbus.pid")
}

# Clicks the launcher's run button in its window at ($1, $2): the pointer
# moves over it first, which hides the button's picture and uncovers the
# click area beneath; the click comes once the picture is gone from the screen.
click_run_button() {
  local x=$(($1 + 356)) y=$(($2 + 350)) before
  before=$(pixel_at $x $y)
  xdotool mousemove $x $y
  wait_for 10 pixel_is_not $x $y "$before" || fail "the run button's picture stayed under the pointer"
  xdotool mousemove $((x + 1)) $y click 1
}

# The visible window of a process whose program is $1, as "window pid"; fails
# when there is none.
window_of_program() {
  local w pid
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    pid=$(xdotool getwindowpid "$w" 2>/dev/null) || continue
    if [[ $(readlink -f "/proc/$pid/exe") == "$1" ]]; then
      echo "$w $pid"
      return 0
    fi
  done
  return 1
}

# Starts the accessibility bus beside the session bus (start_x first) and
# turns accessibility on as a screen reader does as it starts
# (org.a11y.Status ScreenReaderEnabled, which Qt reads when a program
# starts); sets $a11y_bus to the bus launcher's process.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
  a11y_bus=$!
  a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
  }
  wait_for 30 a11y_bus_up || fail "the accessibility bus did not start"
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null || fail "could not turn the screen reader on"
  unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
}
