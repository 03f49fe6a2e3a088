#!/usr/bin/env bash
# Runs bench_engine: the median cost of one frame with 10,000 live components, beside the floor of
# the same components' virtual calls from a flat vector, with the ratio, and the frame's share of a
# 60 fps frame budget; frames back to back and paced at the app's default 60 fps (the frame's own
# time).  Usage: bench/engine/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/engine/bench_engine"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import at_rates
median = at_rates(sys.argv[1])
print(f"{'10,000 components':28} {'frame us':>10} {'floor us':>10} {'ratio':>8} {'of 16.7 ms':>11}")
for fps, label in ((0, "one frame, --fps 0"), (60, "one frame, default 60 fps")):
    frame, floor = median[("EngineFrame", fps)]["real_time"], median[("VirtualCallFloor", fps)]["real_time"]
    print(f"{label:28} {frame:10.1f} {floor:10.1f} {frame / floor:8.2f} {frame / 16667 * 100:10.2f}%")
PY
