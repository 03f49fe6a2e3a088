#!/usr/bin/env bash
# Runs bench_recycle_lua (bench_recycle_lua.cpp): the Lua-driven recycling list of 100,000 items
# given as Lua tables, its delegate sizing each view, in a viewport of about 10, scrolled first to
# last 50 units a frame in whole engine frames: the per-frame distribution, the live views at most,
# the delegate's calls against the items that came into view, the heap in use per item beside the
# Lua tables and what scrolling through all adds; and the time to reset the 100,000 items from Lua.
# Also the scroll's first 300 frames paced at the app's default 60 fps (the frames' own time).
# Medians of 5 repetitions.
#   bench/recycle/run_lua.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/recycle/bench_recycle_lua"
gbench_run 5
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import at_rates, medians
median, rates = medians(sys.argv[1]), at_rates(sys.argv[1])
print(f"{'whole engine frames, Lua delegate, per frame (us)':52} {'frames':>7} {'mean':>6} {'p50':>6} {'p90':>6} {'p99':>6} {'max':>7} {'views':>6}")
for fps, rate in ((0, "--fps 0, first to last"), (60, "default 60 fps, first frames")):
    p = rates[("LuaListScrollFirstToLast", fps)]
    print(f"{rate:52} {p['frames']:7.0f} {p['mean_us']:6.2f} {p['p50_us']:6.2f} {p['p90_us']:6.2f} "
          f"{p['p99_us']:6.2f} {p['max_us']:7.1f} {p['max_live_views']:6.0f}")
m = rates[("LuaListScrollFirstToLast", 0)]
print(f"\"osaListUpdateViewsHolder\" calls: {m['updates']:.0f}, items that came into view: {m['items_updated']:.0f} of 100,000")
print(f"heap per item: Lua tables {m['tables_bytes_per_item']:.0f} B, the adapter's models and sizes {m['adapter_bytes_per_item']:.0f} B; "
      f"scrolling through all items adds {m['scroll_growth_kib']:.0f} KiB")
reset = median["LuaListResetItems/iterations:5"]
print(f"reset of 100,000 items from Lua: {reset['real_time']:.2f} ms, {reset['live_views']:.0f} live views, "
      f"{reset['children_of_content']:.0f} objects under the content")
PY
