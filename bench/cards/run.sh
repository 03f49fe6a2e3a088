#!/usr/bin/env bash
# Runs bench_cards and prints the median ns per hand-strength call on each street, reference against
# fast, with the ratio.  Usage: bench/cards/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/cards/bench_cards"
gbench_run 9
python3 - "$gbench_json" <<'PY'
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
