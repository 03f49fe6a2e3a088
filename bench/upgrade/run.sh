#!/usr/bin/env bash
# Upgrade pack install: a 200 MiB, 2,000-file pack from nginx on loopback, downloaded, verified,
# unpacked and installed by ResUpgrade::DownLoadRes, frames back to back (--fps 0) and at the app's
# default 60 fps, against `curl` streamed into `bsdtar -xf -` and `curl` fetching the pack plus
# `unzip -q -o` unpacking it, interleaved in the same run. Prints each figure beside its peer with
# the ratio, every run, and the driver's peak resident memory.
#   bench/upgrade/run.sh [BUILD_DIR]     (default: build)
# REPS sets the repetitions (default 3); BENCH_CPUS (e.g. 0-3) pins every contender to those cores.
# The pack is made once in $CARDSHELL_BENCH_DATA (default /tmp/cardshell-bench-upgrade).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
data=${CARDSHELL_BENCH_DATA:-/tmp/cardshell-bench-upgrade}
exe=$build/bench/upgrade/bench_upgrade_pack
cmake --build "$build" --target bench_upgrade_pack >/dev/null

manifest() { printf '{"appVer": "1.0.0", "resVer": "%s", "lowestResVer": "1.0.0", "sentientResVer": "1.0.0", "assets": []}' "$1"; }
pack_dir=$data/www/Packs/Upgrade/Android
pack=$pack_dir/1.0.3_1.0.7.zip
mkdir -p "$pack_dir" "$data/nginx" "$data/driver/resources"
manifest 1.0.3 > "$data/driver/resources/version.json"
if [ ! -f "$pack" ]; then
  rm -rf "$data/src" && mkdir -p "$data/src"
  python3 - "$data/src" <<'PY'
import os, sys
for i in range(2000):
    with open(os.path.join(sys.argv[1], f"res{i:04d}.bundle"), "wb") as f:
        f.write(os.urandom(100 * 1024 + 367))
PY
  manifest 1.0.7 > "$data/src/version.json"
  (cd "$data/src" && zip -q -r "$pack.part" .) && mv "$pack.part" "$pack"
fi

source bench/nginx.sh
start_nginx "$data/www" "$data/nginx"

cat "$pack" > /dev/null  # warm the page cache for every contender
pin=(); [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
url="http://127.0.0.1:$port/Packs/Upgrade/Android/1.0.3_1.0.7.zip"

# The driver at a frame rate: its seconds go to shell.out, its peak resident memory to peak_<fps>;
# what it installed must be what unzip unpacked.
driver() {
  /usr/bin/time -v "${pin[@]}" "$exe" --fps "$1" "$data/driver" "http://127.0.0.1:$port/" "$pack" > "$data/shell.out" 2> "$data/shell.time" ||
    { cat "$data/shell.time"; exit 1; }
  grep "Maximum resident set size" "$data/shell.time" | awk '{print $NF}' >> "$data/peak_$1"
  diff -rq "$data/ref/out" "$data/driver/persistent" --exclude=.engine > /dev/null ||
    { echo "installed files differ from unzip's"; exit 1; }
}

reps=${REPS:-3}
rm -f "$data"/peak_*
fps0=() fps60=() unzipped=() streamed=()
for _ in $(seq "$reps"); do
  rm -rf "$data/ref" && mkdir -p "$data/ref/streamed"
  t0=$(now)
  "${pin[@]}" curl -s -o "$data/ref/pack.zip" "$url"
  "${pin[@]}" unzip -q -o "$data/ref/pack.zip" -d "$data/ref/out"
  t1=$(now); unzipped+=("$(elapsed "$t0" "$t1")")

  t0=$(now)
  "${pin[@]}" sh -c 'curl -s "$0" | bsdtar -xf - -C "$1"' "$url" "$data/ref/streamed"
  t1=$(now); streamed+=("$(elapsed "$t0" "$t1")")
  diff -rq "$data/ref/out" "$data/ref/streamed" > /dev/null || { echo "bsdtar's files differ from unzip's"; exit 1; }

  driver 0; fps0+=("$(cat "$data/shell.out")")
  driver 60; fps60+=("$(cat "$data/shell.out")")
done
peak() { sort -n "$data/peak_$1" | tail -1 | awk '{printf "%.1f", $1 / 1024}'; }

python3 bench/side_by_side.py <<JSON
{"title": "upgrade pack: $(du -m "$pack" | cut -f1) MiB, $(unzip -Z1 "$pack" | wc -l) files, nginx on loopback, medians of $reps interleaved runs${BENCH_CPUS:+, pinned to cores $BENCH_CPUS}",
 "times": {"DownLoadRes --fps 0": [$(IFS=,; echo "${fps0[*]}")],
           "DownLoadRes --fps 60": [$(IFS=,; echo "${fps60[*]}")],
           "curl | bsdtar -xf -": [$(IFS=,; echo "${streamed[*]}")],
           "curl + unzip -q -o": [$(IFS=,; echo "${unzipped[*]}")]},
 "pairs": [["DownLoadRes --fps 0", "curl | bsdtar -xf -"],
           ["DownLoadRes --fps 0", "curl + unzip -q -o"],
           ["DownLoadRes --fps 60", "curl | bsdtar -xf -"],
           ["DownLoadRes --fps 60", "DownLoadRes --fps 0"]],
 "notes": ["DownLoadRes: download to reloaded manifest, by its own stopwatch; the peers: wall time of the commands",
           "peak resident memory of the driver: --fps 0 $(peak 0) MiB, --fps 60 $(peak 60) MiB (the shipped cardshell run doing this inside a whole boot: bench/upgrade/run_boot.sh)"]}
JSON
rm -rf "$data/ref" "$data/driver/persistent"
