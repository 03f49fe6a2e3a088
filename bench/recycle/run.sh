#!/usr/bin/env bash
# Runs bench_recycle (bench_recycle.cpp): a recycling list of 100,000 items of varying height in a
# viewport of about 10, scrolled first to last 50 units a frame, the kit's work alone and whole
# engine frames: the per-frame distribution, the views alive at most and the bindings; and the time
# to reset the 100,000 items. Medians of 5 repetitions.
#   bench/recycle/run.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/recycle/bench_recycle"
gbench_run 5
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
print(f"{'first to last, per frame (us)':34} {'frames':>7} {'mean':>6} {'p50':>6} {'p90':>6} {'p99':>6} {'max':>7} {'views':>6} {'binds':>7}")
for name, label in [("ScrollKitFirstToLast/iterations:1", "the kit's work"), ("ScrollEngineFramesFirstToLast/iterations:1", "whole engine frames")]:
    m = median[name]
    print(f"{label:34} {m['frames']:7.0f} {m['mean_us']:6.2f} {m['p50_us']:6.2f} {m['p90_us']:6.2f} "
          f"{m['p99_us']:6.2f} {m['max_us']:7.1f} {m['max_live_views']:6.0f} {m['binds']:7.0f}  last item shown: {m['last_item_shown']:.0f}")
reset = median["ResetItems"]
print(f"reset of 100,000 items: {reset['real_time']:.2f} ms, {reset['live_views']:.0f} live views, "
      f"{reset['children_of_content']:.0f} objects under the content")
PY
