#!/usr/bin/env bash
# One engine frame of 1,000 LuaBehaviours with an "update" hook against a plain Lua loop calling
# the same 1,000 Lua functions, in the same run (bench_behaviours.cpp): medians of 9 interleaved
# repetitions, microseconds per frame or loop, and the ratio (the target is at most 2); back to back
# and paced at the app's default 60 fps (the frame's or loop's own time).
#   bench/lua/run_behaviours.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/lua/bench_behaviours"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import at_rates
median = at_rates(sys.argv[1])
print(f"{'1,000 update hooks':52} {'us':>8} {'ratio':>7}")
for fps, rate in ((0, "--fps 0"), (60, "default 60 fps")):
    plain = median[("PlainLuaLoop", fps)]["real_time"] / 1000
    frame = median[("BehaviourFrame", fps)]["real_time"] / 1000
    print(f"{'plain Lua loop calling the 1,000 hooks, ' + rate:52} {plain:8.1f} {1:7.2f}")
    print(f"{'engine frame of 1,000 LuaBehaviours, ' + rate:52} {frame:8.1f} {frame / plain:7.2f}")
PY
