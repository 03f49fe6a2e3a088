#!/usr/bin/env bash
# Runs bench_bundles: 200 bundles (two dependencies each) loaded from disk through
# AssetBundleManager on unpaced frames, against reading and inflating the same archives with
# minizip in one loop, and on frames paced at the app's default 60 fps; fresh files per
# repetition, the three interleaved, medians and their ratios.
#   Usage: bench/resources/run_bundles.sh [BUILD_DIR] [REPETITIONS]   (defaults: build, 11)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
exe="$build/bench/resources/bench_bundles"
[ -x "$exe" ] || { echo "missing $exe: build the bench_bundles target first" >&2; exit 1; }
pin=(); [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
"${pin[@]}" "$exe" "${2:-11}"
