#!/usr/bin/env bash
# Builds every benchmark and the sample disc, runs them one after the other
# and prints one table: figure, ours, anchor, ratio, goal, met. Each
# benchmark's own output goes to build/bench-logs/<name>.log.
#
# Usage: scripts/bench.sh [NAME...]   (all benchmarks when none is named)
# Run it on a quiet machine: the figures are times and memory of this one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
command -v python3 >/dev/null || apt-get install -y -q python3 >/dev/null

all=(content_bench media_bench listening_bench rtf_bench lessons_bench books_bench reading_bench read_aloud_bench wipe_bench viewer_start_bench page_memory_bench disc_image_bench)
names=("${@:-${all[@]}}")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target disc "${names[@]}"

logs=$build/bench-logs
mkdir -p "$logs"
for name in "${names[@]}"; do
  echo "== $name" >&2
  args=()
  # Google Benchmark programs also write their results as JSON.
  if [[ $name != viewer_start_bench && $name != page_memory_bench && $name != disc_image_bench && $name != reading_bench && $name != listening_bench && $name != read_aloud_bench ]]; then
    args=(--benchmark_out="$logs/$name.json" --benchmark_out_format=json)
  fi
  QT_QPA_PLATFORM=offscreen "$build/bench/$name" "${args[@]}" >"$logs/$name.log" 2>&1 \
    || { echo "$name failed; see $logs/$name.log" >&2; tail -5 "$logs/$name.log" >&2; exit 1; }
done

python3 - "$logs" "${names[@]}" <<'EOF'
import json, os, re, sys

logs, names = sys.argv[1], sys.argv[2:]

# Google Benchmark pairs: (program, ours, anchor, goal). A name ending in
# "/" pairs every case: ours/<case> with anchor/<case>; its goal is one for
# every case, or a {case: goal} table ("-" for a case not in it).
pairs = [
    ("content_bench", "LoadList", "LoadList_IconvAnchor", "ratio<=1.2"),
    ("content_bench", "LoadPictureFirstDraw", "LoadPictureFirstDraw_LibjpegAnchor", "ratio<=1.2"),
    ("media_bench", "Open/", "BarePreroll/", {"mpeg-5s": "ratio<=1.2"}),
    # Ours stands still after the seek: the anchor ends paused at the target too.
    ("media_bench", "Seek/ours-while-playing/", "Seek/bare-gstreamer-to-paused/", {"mpeg-5s": "ratio<=1.2"}),
    ("rtf_bench", "BM_RtfReaderIntoDocument", "BM_UnrtfToText", "-"),
    ("lessons_bench", "Click/", "BarePlay/", "-"),
    # The book's first page within the reader's time and one display frame.
    ("books_bench", "Click/", "ReaderAlone/", "diff<=16.7"),
]

def value(run):
    # The median where the program kept its samples, else the mean.
    if "median_ms" in run:
        return run["median_ms"]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ms")]
    return run["real_time"] * scale

rows = []
for name in names:
    path = os.path.join(logs, name + ".json")
    if os.path.exists(path):
        runs = {}
        for run in json.load(open(path))["benchmarks"]:
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            if run.get("error_occurred"):
                continue
            # Without the run's settings: "Open/cbr-3min", not ".../iterations:30/manual_time".
            name_only = re.sub(r"/(iterations:\d+|manual_time|real_time|repeats:\d+)", "", run["run_name"])
            runs[name_only] = value(run)
        for program, ours, anchor, goal in pairs:
            if program != name:
                continue
            for run_name, ours_ms in runs.items():
                if ours.endswith("/") and run_name.startswith(ours):
                    case = run_name[len(ours):]
                    other = runs.get(anchor + case)
                    label = f"{name}: {ours}{case}"
                elif run_name == ours:
                    case = ""
                    other = runs.get(anchor)
                    label = f"{name}: {ours}"
                else:
                    continue
                if other is not None:
                    case_goal = goal.get(case, "-") if isinstance(goal, dict) else goal
                    rows.append((label, ours_ms, other, "ms", case_goal))
    for line in open(os.path.join(logs, name + ".log"), errors="replace"):
        if line.startswith("@figure|"):
            _, figure, ours_v, anchor_v, unit, goal = line.rstrip("\n").split("|")
            rows.append((f"{name}: {figure}", float(ours_v), float(anchor_v), unit, goal))

def met(ours, anchor, goal):
    if goal == "-":
        return "-"
    kind, op, limit = re.fullmatch(r"(ratio|diff|ours)(<=|>=)([0-9.]+)", goal).groups()
    x = {"ratio": ours / anchor if anchor else float("inf"), "diff": ours - anchor, "ours": ours}[kind]
    return "yes" if (x <= float(limit) if op == "<=" else x >= float(limit)) else "NO"

width = max([len(r[0]) for r in rows] + [6])
print(f"\n{'figure':<{width}} {'ours':>10} {'anchor':>10} {'unit':<4} {'ratio':>7} {'goal':<12} met")
for figure, ours, anchor, unit, goal in rows:
    ratio = f"{ours / anchor:.2f}x" if anchor else "-"
    print(f"{figure:<{width}} {ours:>10.2f} {anchor:>10.2f} {unit:<4} {ratio:>7} {goal:<12} {met(ours, anchor, goal)}")
EOF
