#!/usr/bin/env bash
# Runs bench_loaders: the median time per loader when 10,000 loaders are created, shared, released
# and collected in one forced pass (a loader that ends in Init, and one that ends in its routine's
# first step), beside the floor of 10,000 shared objects made and destroyed in a map, with the
# ratio.  Usage: bench/resources/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/resources/bench_loaders"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import medians
median = {name: b["seconds_per_loader"] * 1e9 for name, b in medians(sys.argv[1]).items()}
floor = median["SharedPtrMapFloor"]
print(f"{'10,000 loaders, one pass':26} {'ns/loader':>10} {'floor ns':>10} {'ratio':>8}")
for name, label in (("Trivial", "ends in Init"), ("WithRoutine", "ends in its routine")):
    print(f"{label:26} {median[name]:10.1f} {floor:10.1f} {median[name] / floor:8.2f}")
PY
