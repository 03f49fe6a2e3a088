#!/usr/bin/env bash
# The whole boot: the shipped `cardshell run` hot-updating from nginx on loopback, with frames back
# to back (--fps 0) and at the app's default frame rate, interleaved with curl in the same run:
# - the 197 MiB, 2,001-file pack of run.sh: the download inside the boot (its "总下载时间" line)
#   beside curl fetching the pack; the whole update ("Patch_Start" to "Patch_Finish") beside curl
#   streamed into `bsdtar -xf -` (the strongest peer: unpacked as it arrives) and beside curl plus
#   `unzip -q -o`; the peak resident memory of the whole boot (JVM included);
# - a 256 MiB pack of 64 stored 4 MiB files: the download inside the boot beside curl fetching it.
# Prints each figure beside its peer with the ratio, and every run.
#   bench/upgrade/run_boot.sh [BUILD_DIR]     (default: build; the first pack comes from run.sh's data)
# REPS sets the repetitions (default 3); BENCH_CPUS (e.g. 0-3) pins every contender to those cores.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
data=${CARDSHELL_BENCH_DATA:-/tmp/cardshell-bench-upgrade}
exe=$build/src/app/cardshell
cmake --build "$build" --target cardshell >/dev/null
pack=$data/www/Packs/Upgrade/Android/1.0.3_1.0.7.zip
[ -f "$pack" ] || CARDSHELL_BENCH_DATA=$data bench/upgrade/run.sh "$build" >/dev/null
big=$data/www/Packs/Upgrade/Android/1.0.3_1.0.8.zip
[ -f "$big" ] || python3 - "$big" <<'PY'
import json, os, sys, zipfile
with zipfile.ZipFile(sys.argv[1] + ".part", "w", zipfile.ZIP_STORED) as z:
    for i in range(64):
        z.writestr(f"big{i:02d}.bundle", os.urandom(4 << 20))
    z.writestr("version.json", json.dumps({"appVer": "1.0.0", "resVer": "1.0.8", "lowestResVer": "1.0.0",
                                           "sentientResVer": "1.0.0", "assets": []}))
os.rename(sys.argv[1] + ".part", sys.argv[1])
PY

boot=$data/boot && rm -rf "$boot"
source bench/nginx.sh
start_nginx "$data/www" "$boot/nginx"
mkdir -p "$data/www/Packs/Lang/Android/en"
printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n' > "$boot/en.po"
msgfmt -o "$data/www/Packs/Lang/Android/en/en.mo" "$boot/en.po"
cat "$pack" "$big" > /dev/null  # warm the page cache for every contender

REPS=${REPS:-3} BENCH_CPUS=${BENCH_CPUS:-} python3 bench/upgrade/boot_runs.py "$exe" "$data" "$boot" "http://127.0.0.1:$port"
rm -rf "$boot/data" "$boot/ref"
