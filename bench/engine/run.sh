#!/usr/bin/env bash
# Runs bench_engine: the median cost of one frame with 10,000 live components, beside the floor of
# the same components' virtual calls from a flat vector, with the ratio, and the frame's share of a
# 60 fps frame budget.  Usage: bench/engine/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
exe="$build/bench/engine/bench_engine"
[ -x "$exe" ] || { echo "missing $exe: build the bench_engine target first" >&2; exit 1; }
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$exe" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json >/dev/null
python3 - "$json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
frame, floor = median["EngineFrame"]["real_time"], median["VirtualCallFloor"]["real_time"]
print(f"{'10,000 components':22} {'frame us':>10} {'floor us':>10} {'ratio':>8} {'of 16.7 ms':>11}")
print(f"{'one frame':22} {frame:10.1f} {floor:10.1f} {frame / floor:8.2f} {frame / 16667 * 100:10.2f}%")
PY
