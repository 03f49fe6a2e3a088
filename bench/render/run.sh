#!/usr/bin/env bash
# Runs bench_render (bench_render.cpp): the demo's lobby screen at 1280x720 drawn by whole engine
# frames on one core: a scrolled frame and a frame with one changed text (each drawn anew), a frame
# where nothing changed with the renderer on and off, and clearing the screen (the floor of any
# redraw), interleaved; medians of 9 repetitions, each figure against the 60 fps frame budget.
#   bench/render/run.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/render/bench_render"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
def ms(name):
    row = median[name]
    scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}[row.get("time_unit", "ms")]
    return row["cpu_time"] * scale
budget = 1000 / 60
clear = ms("ClearScreen")
print(f"{'lobby screen, 1280x720, one core':44} {'ms/frame':>9} {'fps':>8} {'of 60 fps':>10} {'vs clear':>9}")
for name, label in [("ScrolledFrame", "list scrolled: drawn anew"), ("OneTextChangedFrame", "one text changed: drawn anew"),
                    ("UnchangedFrame", "nothing changed"), ("UnchangedFrameRendererOff", "nothing changed, renderer off"),
                    ("ClearScreen", "clearing 1280x720 (floor of a redraw)")]:
    t = ms(name)
    print(f"{label:44} {t:9.4f} {1000 / t:8.0f} {t / budget:9.2%} {t / clear:8.1f}x")
check = ms("UnchangedFrame") - ms("UnchangedFrameRendererOff")
print(f"the renderer's check on a frame where nothing changed: {check * 1000:.1f} us ({check / budget:.3%} of a 60 fps frame)")
PY
