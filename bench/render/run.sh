#!/usr/bin/env bash
# Runs bench_render (bench_render.cpp): the demo's lobby screen at 1280x720 drawn by whole engine
# frames on one core: a scrolled frame and a frame with one changed text (each drawn anew), a frame
# where nothing changed with the renderer on and off, and clearing the screen (the floor of any
# redraw), interleaved, back to back and paced at the app's default 60 fps; medians of 9
# repetitions, each figure against the 60 fps frame budget.
#   bench/render/run.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/render/bench_render"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import at_rates
median = at_rates(sys.argv[1])
def ms(name, fps):
    row = median[(name, fps)]
    scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}[row.get("time_unit", "ms")]
    # Paced: the frame's own wall time (the CPU time would count the sleeps' wake-ups too).
    return row["cpu_time" if fps == 0 else "real_time"] * scale
budget = 1000 / 60
frames = [("ScrolledFrame", "list scrolled: drawn anew"), ("OneTextChangedFrame", "one text changed: drawn anew"),
          ("UnchangedFrame", "nothing changed"), ("UnchangedFrameRendererOff", "nothing changed, renderer off"),
          ("ClearScreen", "clearing 1280x720 (floor of a redraw)")]
for fps, rate in ((0, "--fps 0"), (60, "default 60 fps")):
    clear = ms("ClearScreen", fps)
    print(f"{'lobby screen, 1280x720, one core, ' + rate:50} {'ms/frame':>9} {'fps':>8} {'of 60 fps':>10} {'vs clear':>9}")
    for name, label in frames:
        t = ms(name, fps)
        print(f"{label:50} {t:9.4f} {1000 / t:8.0f} {t / budget:9.2%} {t / clear:8.1f}x")
    check = ms("UnchangedFrame", fps) - ms("UnchangedFrameRendererOff", fps)
    print(f"the renderer's check on a frame where nothing changed: {check * 1000:.1f} us ({check / budget:.3%} of a 60 fps frame)")
PY
