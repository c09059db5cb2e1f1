#!/usr/bin/env bash
# The installed layout: `cmake --install` of the build into a temporary
# prefix gives both programs in one folder with their command links, the
# desktop entry, the AppStream metadata, the icons and the manual pages; the
# installed launcher, started outside the disc with the disc's folder and
# --rtl, shows its window on an X server of its own (Xvfb), and its run click
# starts the installed viewer (not the disc's own "Kestrav.dll") in the disc's
# folder with the option handed on.
#
# Usage: install_test.sh <build folder> <disc folder>
# Exits 77 (skipped) when the disc or a tool is missing.
set -euo pipefail

build=${1:?usage: $0 <build folder> <disc folder>}
disc=$(cd "${2:?usage: $0 <build folder> <disc folder>}" 2>/dev/null && pwd -P) || disc=$2
readonly skip=77 screen_w=1024 screen_h=768 win_w=713 win_h=476

source "$(dirname "$0")/../support/x_session.sh"
# The programs' own texts in English, as the checks below read them.
export LC_ALL=C
unset LANGUAGE
check() { local what=$1; shift; "$@" || fail "$what"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"

# The layout.
check "launcher program" test -x "$prefix/lib/kestrun/Kestrun"
check "viewer program under its disc name" test -x "$prefix/lib/kestrun/Kestrav.dll"
check "kestrun link" test "$(readlink "$prefix/bin/kestrun")" = ../lib/kestrun/Kestrun
check "kestrav link" test "$(readlink "$prefix/bin/kestrav")" = ../lib/kestrun/Kestrav.dll
check "desktop entry starts kestrun --rtl --scale fit --resume --wait %f" grep -qx 'Exec=kestrun --rtl --scale fit --resume --wait %f' "$prefix/share/applications/kestrun.desktop"
check "the viewer's entry, out of the menus" grep -qx 'NoDisplay=true' "$prefix/share/applications/kestrav.desktop"
for entry in kestrun kestrav; do
  check "$entry's entry names the icon" grep -qx 'Icon=kestrun' "$prefix/share/applications/$entry.desktop"
  desktop-file-validate "$prefix/share/applications/$entry.desktop" || fail "desktop entry $entry not valid"
done
check "desktop entry named in Persian" grep -qx 'Name\[fa\]=کسترون' "$prefix/share/applications/kestrun.desktop"
# The metadata with the desktop entry it launches, as software centres find them.
check "AppStream metadata" test -s "$prefix/share/metainfo/org.kestrun.Kestrun.metainfo.xml"
appstreamcli validate-tree --no-net --strict "$prefix" >"$work/appstream.log" 2>&1 \
  || fail "AppStream metadata not valid: $(cat "$work/appstream.log")"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kestrun.png
  # A PNG's width and height stand in its header, big-endian, at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}') \
    || fail "no icon of size $size"
  check "icon $size is ${size}x${size} (is ${w}x${h})" test "$w $h" = "$size $size"
done
for cmd in kestrun kestrav; do
  page=$prefix/share/man/man1/$cmd.1.gz
  check "manual page of $cmd" test -s "$page"
  check "$cmd's manual page tells --scale" sh -c "zcat '$page' | grep -q 'scale'"
done
check "kestrav's manual page tells --check" sh -c "zcat '$prefix/share/man/man1/kestrav.1.gz' | grep -q 'check'"
check "kestrun's manual page tells --resume" sh -c "zcat '$prefix/share/man/man1/kestrun.1.gz' | grep -q 'resume'"
check "--version" sh -c "'$prefix/bin/kestrun' --version | grep -q '^kestrun (Kestrun) '"
check "--help" sh -c "'$prefix/bin/kestrav' --help | grep -q -- '--check \[FOLDER\]'"

# The installed launcher on the disc.
if [[ ! -f $disc/.sample-disc.stamp || ! -e $disc/Kestrav.dll ]]; then
  echo "SKIP: no sample disc in $disc (build it with: cmake --build build --target disc)"
  exit $skip
fi
for tool in Xvfb xdotool dbus-daemon; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit $skip; }
done

start_x $screen_w $screen_h
unset KESTRUN_OPTIONS

cd /
# --resume keeps its file in a folder of the test's.
XDG_STATE_HOME=$work/state "$prefix/bin/kestrun" --rtl --resume "$disc" >"$work/kestrun.log" 2>&1 &
launcher=$!
wait_for 60 window_of_program "$prefix/lib/kestrun/Kestrun" >/dev/null || fail "the installed launcher showed no window"
read -r win _ < <(window_of_program "$prefix/lib/kestrun/Kestrun")
[[ $(readlink -f "/proc/$launcher/cwd") == "$disc" ]] || fail "the launcher runs in $(readlink -f /proc/$launcher/cwd)"
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH == "$win_w" && $HEIGHT == "$win_h" ]] || fail "launcher window is ${WIDTH}x${HEIGHT}"

click_run_button $X $Y

wait_for 60 window_of_program "$prefix/lib/kestrun/Kestrav.dll" >/dev/null \
  || fail "no window of the installed viewer appeared"
read -r _ viewer < <(window_of_program "$prefix/lib/kestrun/Kestrav.dll")
[[ $(readlink -f "/proc/$viewer/cwd") == "$disc" ]] || fail "the viewer runs in $(readlink -f /proc/$viewer/cwd)"
tr '\0' '\n' <"/proc/$viewer/environ" | grep -qx 'KESTRUN_OPTIONS=--rtl --resume' || fail "the viewer did not get --rtl --resume"
echo "PASS: installed in $prefix; its launcher started its own viewer (pid $viewer) in $disc with --rtl --resume"
