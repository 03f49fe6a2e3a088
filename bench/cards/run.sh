#!/usr/bin/env bash
# Runs bench_cards and prints the median ns per hand-strength call on each street, reference against
# fast, with the ratio.  Usage: bench/cards/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
exe="$build/bench/cards/bench_cards"
[ -x "$exe" ] || { echo "missing $exe: build the bench_cards target first" >&2; exit 1; }
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$exe" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json >/dev/null
python3 - "$json" <<'PY'
import sys
from bench.medians import medians
rows = {}
for run, b in medians(sys.argv[1]).items():
    name, board = run.split("/")
    rows.setdefault(int(board), {})[name] = b["real_time"]
streets = {0: "preflop", 3: "flop", 4: "turn", 5: "river"}
print(f"{'street':8} {'reference ns':>14} {'fast ns':>10} {'ratio':>10}")
for board in sorted(rows):
    ref, fast = rows[board]["Reference"], rows[board]["Fast"]
    print(f"{streets[board]:8} {ref:14.1f} {fast:10.1f} {ref / fast:10.0f}x")
PY
