#!/usr/bin/env bash
# A bound host method called from Lua against a plain lua_CFunction doing the same work, in the
# same run (bench_binding.cpp): medians of 9 interleaved repetitions, ns of the thread's CPU time per
# call (on a shared machine wall time also counts the time the thread waits for a core) and the ratios.
#   bench/lua/run_binding.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/lua/bench_binding"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
plain = median["PlainCFunction"]["cpu_time"] / 1000
print(f"{'1,000 calls from a Lua loop':34} {'ns/call':>8} {'ratio':>7}")
for name, label in [("PlainCFunction", "plain lua_CFunction add(i)"), ("BoundMethod", "bound method counter:Add(i)"),
                    ("BoundMethodLocal", "bound method via a local")]:
    ns = median[name]["cpu_time"] / 1000
    print(f"{label:34} {ns:8.1f} {ns / plain:7.2f}")
PY
