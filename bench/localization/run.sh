#!/usr/bin/env bash
# The catalogue reader against glibc's dgettext (glibc_gettext.c, built here), side by side: nine
# repetitions, each on a fresh catalogue of about 1 MB made by msgfmt, the two programs run one
# after the other in alternating order. Prints the medians of the load (the first look-up
# included), of the first missing look-up and of the time per look-up of fresh keys in random
# order, found and missing (fresh_keys.h), with their ratios (Query's copy against dgettext's
# found look-up); then the peak memory of the shipped `cardshell mo dump` on such a catalogue
# next to `msgunfmt`'s.
# Both programs are pinned to BENCH_CPUS when it is set.
# Usage: bench/localization/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target bench_localization cardshell >/dev/null
ours=$build/bench/localization/bench_localization
peer=$build/bench/localization/glibc_gettext
cc -O2 -o "$peer" bench/localization/glibc_gettext.c
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
results=$data/results.txt
pin=(); [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
for rep in 1 2 3 4 5 6 7 8 9; do
  # glibc finds a catalogue as <dir>/<language>/LC_MESSAGES/<domain>.mo; each one is new to it.
  dir=$data/rep$rep/xx/LC_MESSAGES
  mkdir -p "$dir"
  python3 bench/localization/make_catalogue.py "$RANDOM$rep" "$data/rep$rep.po"
  msgfmt -o "$dir/bench$rep.mo" "$data/rep$rep.po"
  if [ $((rep % 2)) = 1 ]; then order="ours peer"; else order="peer ours"; fi
  for side in $order; do
    if [ $side = ours ]; then exe=$ours; else exe=$peer; fi
    "${pin[@]}" "$exe" "$dir/bench$rep.mo" | sed "s/^/$side /" >> "$results"
  done
done
last=$dir/bench9.mo
python3 - "$results" "$last" "$build/src/app/cardshell" <<'PY'
import os, statistics, sys
from bench.processes import compare, print_table
results, catalogue, shell = sys.argv[1:]
figures = {}
for line in open(results):
    side, name, value = line.split()
    figures.setdefault((side, name), []).append(float(value))
median = {key: statistics.median(values) for key, values in figures.items()}
print(f"fresh catalogues of {os.path.getsize(catalogue) / 1e6:.2f} MB, medians of "
      f"{len(figures[('ours', 'load_us')])} interleaved runs (thread CPU time)")
print(f"{'':26} {'MoFile':>10} {'glibc dgettext':>15} {'ratio':>8}")
rows = [("load + first look-up", "load_us", "us", "(target <= 3)"),
        ("first miss", "first_miss_us", "us", "(the index is built here)"),
        ("first pass, found", "first_hits_ns", "ns", "(each translation's first use)"),
        ("look-up, found", "hit_ns", "ns", "(target < 20 ns)"),
        ("look-up, missing", "miss_ns", "ns", "(target < 20 ns)"),
        ("found, in sorted order", "hit_in_order_ns", "ns", "(neighbours share cache lines)"),
        ("Query, found (a copy)", "query_ns", "ns", "")]
for label, name, unit, note in rows:
    ours, peer = median[("ours", name)], median.get(("peer", name), median[("peer", "hit_ns")])
    print(f"{label:26} {ours:7.1f} {unit} {peer:12.1f} {unit} {ours / peer:7.2f}x {note}")
print()
print("peak memory, dumping that catalogue, medians of 5 interleaved runs:")
print_table(compare({"cardshell mo dump": [shell, "mo", "dump", catalogue],
                     "msgunfmt": ["msgunfmt", catalogue]}, 5), "msgunfmt")
PY
