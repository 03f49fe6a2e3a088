#!/usr/bin/env bash
# Loads the largest catalogue on the machine and queries every original, with bench_localization
# and with Python's gettext in the same run, and prints both figures with their ratios.
# Usage: bench/localization/run.sh [BUILD_DIR] [CATALOGUE]   (defaults: build, the largest under /usr/share/locale)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/localization/bench_localization"
file=${2:-$(find /usr/share/locale -name '*.mo' -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2-)}
MO_BENCH_FILE="$file" gbench_run 9
python3 - "$gbench_json" "$file" <<'PY'
import gettext, sys, timeit, statistics
from bench.medians import medians

bench, path = sys.argv[1], sys.argv[2]
rows = medians(bench)
load_ms = rows["BM_Load"]["real_time"]  # milliseconds
query = rows["BM_QueryAll"]
query_ns = query["real_time"] * 1000 / query["queries"]  # microseconds per pass -> ns per query

def load():
    with open(path, "rb") as f:
        return gettext.GNUTranslations(f)

py_load_ms = statistics.median(timeit.repeat(load, number=5, repeat=9)) / 5 * 1000
catalog = load()
keys = [k for k in catalog._catalog if isinstance(k, str)]
lookup = catalog.gettext
def query_all():
    for k in keys:
        lookup(k)
py_query_ns = statistics.median(timeit.repeat(query_all, number=5, repeat=9)) / 5 / len(keys) * 1e9

print(f"catalogue: {path} ({int(query['queries'])} originals)")
print(f"{'':8} {'python gettext':>15} {'MoFile':>10} {'ratio':>8}")
print(f"{'load':8} {py_load_ms:12.2f} ms {load_ms:7.3f} ms {py_load_ms / load_ms:7.1f}x")
print(f"{'query':8} {py_query_ns:12.1f} ns {query_ns:7.1f} ns {py_query_ns / query_ns:7.1f}x")
PY
