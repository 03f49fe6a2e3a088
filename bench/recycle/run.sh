#!/usr/bin/env bash
# Runs bench_recycle (bench_recycle.cpp): a recycling list of 100,000 items of varying height in a
# viewport of about 10, scrolled first to last 50 units a frame, the kit's work alone and whole
# engine frames: the per-frame distribution, the views alive at most and the bindings; and the time
# to reset the 100,000 items. Also the scroll's first 300 frames paced at the app's default 60 fps
# (the frames' own time). Medians of 5 repetitions.
#   bench/recycle/run.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/recycle/bench_recycle"
gbench_run 5
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import at_rates, medians
median, rates = medians(sys.argv[1]), at_rates(sys.argv[1])
print(f"{'per frame (us)':52} {'frames':>7} {'mean':>6} {'p50':>6} {'p90':>6} {'p99':>6} {'max':>7} {'views':>6} {'binds':>7}")
for fps, rate in ((0, "--fps 0, first to last"), (60, "default 60 fps, first frames")):
    for name, label in [("ScrollKitFirstToLast", "the kit's work"), ("ScrollEngineFramesFirstToLast", "whole engine frames")]:
        m = rates[(name, fps)]
        shown = f"  last item shown: {m['last_item_shown']:.0f}" if fps == 0 else ""
        print(f"{label + ', ' + rate:52} {m['frames']:7.0f} {m['mean_us']:6.2f} {m['p50_us']:6.2f} {m['p90_us']:6.2f} "
              f"{m['p99_us']:6.2f} {m['max_us']:7.1f} {m['max_live_views']:6.0f} {m['binds']:7.0f}{shown}")
reset = median["ResetItems"]
print(f"reset of 100,000 items: {reset['real_time']:.2f} ms, {reset['live_views']:.0f} live views, "
      f"{reset['children_of_content']:.0f} objects under the content")
PY
