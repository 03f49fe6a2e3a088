#!/usr/bin/env bash
# Upgrade pack install: a 200 MiB, 2,000-file pack from nginx on loopback, downloaded, verified,
# unpacked and installed by ResUpgrade::DownLoadRes (frames back to back), against `curl` fetching
# the pack plus `unzip -q -o` unpacking it, in the same run. Prints wall times, the driver's peak
# resident memory and the ratio.
#   bench/upgrade/run.sh [BUILD_DIR]     (default: build)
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

rm -rf "$data/ref" && mkdir -p "$data/ref"
t0=$(now)
curl -s -o "$data/ref/pack.zip" "http://127.0.0.1:$port/Packs/Upgrade/Android/1.0.3_1.0.7.zip"
unzip -q -o "$data/ref/pack.zip" -d "$data/ref/out"
t1=$(now); reference=$(elapsed "$t0" "$t1")

/usr/bin/time -v "$exe" "$data/driver" "http://127.0.0.1:$port/" "$pack" > "$data/shell.out" 2> "$data/shell.time" ||
  { cat "$data/shell.time"; exit 1; }
shell=$(cat "$data/shell.out")
peak_kb=$(grep "Maximum resident set size" "$data/shell.time" | awk '{print $NF}')
diff -rq "$data/ref/out" "$data/driver/persistent" --exclude=.engine > /dev/null ||
  { echo "installed files differ from unzip's"; exit 1; }

echo "upgrade pack: $(du -m "$pack" | cut -f1) MiB, $(unzip -Z1 "$pack" | wc -l) files, nginx on loopback"
echo "DownLoadRes (download to reloaded manifest): ${shell} s  (peak RSS of the process $((peak_kb / 1024)) MiB)"
echo "curl + unzip -q -o:                          ${reference} s"
python3 -c "print(f'ratio: {$shell / $reference:.2f}')"
rm -rf "$data/ref" "$data/driver/persistent"
