#!/usr/bin/env bash
# Compares the frame cost of two builds of bench_engine (before and after a change), run in turn
# on one pinned core, 9 rounds, each printed as its median with the range, and the ratio.
# Usage: bench/engine/compare.sh BEFORE_EXE AFTER_EXE [CORE]   (default core: 1)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_EXE AFTER_EXE [CORE]" >&2; exit 2; }
before=$1 after=$2 core=${3:-1}
frame() {
  taskset -c "$core" "$1" --benchmark_filter=EngineFrame --benchmark_min_time=0.3 --benchmark_format=json |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["real_time"])'
}
times_before=() times_after=()
for _ in 1 2 3 4 5 6 7 8 9; do
  times_before+=("$(frame "$before")")
  times_after+=("$(frame "$after")")
done
python3 - "${times_before[*]}" "${times_after[*]}" <<'PY'
import statistics, sys
before, after = ([float(t) for t in arg.split()] for arg in sys.argv[1:3])
print(f"{'one frame, 10,000 components':30} {'median us':>10} {'range us':>16}")
for label, times in (("before", before), ("after", after)):
    print(f"{label:30} {statistics.median(times):10.1f} {min(times):7.1f}-{max(times):<8.1f}")
print(f"{'after / before':30} {statistics.median(after) / statistics.median(before):10.3f}")
PY
