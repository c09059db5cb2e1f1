#!/usr/bin/env bash
# scripts/run.sh starts the launcher with the options of the installed
# desktop entry's Exec line, read from the entry itself; --plain with none;
# other arguments instead of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The launcher's arguments run.sh would give, on one line.
given() { KESTRUN_RUN_DRY=1 bash "$root/scripts/run.sh" "$@" | tail -n +2 | paste -sd' ' -; }
expect() {
  if [[ "$2" != "$3" ]]; then
    echo "FAIL: $1: got '$2', expected '$3'"
    failed=1
  else
    echo "ok: $1: '$2'"
  fi
}

# The installed entry's options, read here by Python's own desktop-entry-like
# parsing (configparser, shlex), field codes dropped.
installed=$(/usr/bin/python3 - "$root/packaging/kestrun.desktop" <<'PY'
import configparser, shlex, sys
entry = configparser.RawConfigParser(strict=False, interpolation=None)
entry.optionxform = str
entry.read(sys.argv[1], encoding="utf-8")
words = shlex.split(entry["Desktop Entry"]["Exec"])[1:]
print(" ".join(w for w in words if not (len(w) == 2 and w[0] == "%")))
PY
)
[[ -n $installed ]] || { echo "FAIL: the installed entry has no options to check"; exit 1; }
expect "as the installed desktop entry" "$(given)" "$installed"

# Another entry's Exec line gives other options: they are read, not written in.
cat >"$work/other.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Other
Exec=kestrun --ltr --scale 3 %f
ENTRY
expect "another entry" "$(KESTRUN_DESKTOP_ENTRY=$work/other.desktop given)" "--ltr --scale 3"

expect "--plain" "$(KESTRUN_RUN_DRY=1 bash "$root/scripts/run.sh" --plain | tail -n +2 | paste -sd' ' -)" ""
expect "-- --scale 2" "$(KESTRUN_RUN_DRY=1 bash "$root/scripts/run.sh" -- --scale 2 | paste -sd' ' -)" "--scale 2"
expect "--plain --ltr" "$(KESTRUN_RUN_DRY=1 bash "$root/scripts/run.sh" --plain --ltr | paste -sd' ' -)" "--ltr"
# It says which options it starts with.
[[ $(KESTRUN_RUN_DRY=1 bash "$root/scripts/run.sh" | head -n1) == *"desktop entry does: $installed "* ]] \
  || { echo "FAIL: run.sh does not say which options it uses"; failed=1; }
exit $failed
