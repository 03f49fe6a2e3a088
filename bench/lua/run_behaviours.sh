#!/usr/bin/env bash
# One engine frame of 1,000 LuaBehaviours with an "update" hook against a plain Lua loop calling
# the same 1,000 Lua functions, in the same run (bench_behaviours.cpp): medians of 9 interleaved
# repetitions, microseconds per frame or loop, and the ratio (the target is at most 2).
#   bench/lua/run_behaviours.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/lua/bench_behaviours"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
plain = median["PlainLuaLoop"]["real_time"] / 1000
frame = median["BehaviourFrame"]["real_time"] / 1000
print(f"{'1,000 update hooks':40} {'us':>8} {'ratio':>7}")
print(f"{'plain Lua loop calling the 1,000 hooks':40} {plain:8.1f} {1:7.2f}")
print(f"{'engine frame of 1,000 LuaBehaviours':40} {frame:8.1f} {frame / plain:7.2f}")
PY
