#!/usr/bin/env bash
# The whole boot: `cardshell run --fps 0` hot-updating with a 200 MiB, 2,000-file pack from nginx on
# loopback, against `curl` fetching the pack plus `unzip -q -o` unpacking it, in the same run.
# Times the stretch that "BootUp_UpgradeFinish" reports (the "Patch_Start" to "Patch_Finish"
# analytics lines of the log) and the peak resident memory of the whole boot.
#   bench/upgrade/run_boot.sh [BUILD_DIR]     (default: build; the pack comes from run.sh's data)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
data=${CARDSHELL_BENCH_DATA:-/tmp/cardshell-bench-upgrade}
exe=$build/src/app/cardshell
cmake --build "$build" --target cardshell >/dev/null
pack=$data/www/Packs/Upgrade/Android/1.0.3_1.0.7.zip
[ -f "$pack" ] || CARDSHELL_BENCH_DATA=$data bench/upgrade/run.sh "$build" >/dev/null

boot=$data/boot && rm -rf "$boot"
source bench/nginx.sh
start_nginx "$data/www" "$boot/nginx"
base="http://127.0.0.1:$port"
mkdir -p "$boot/app/resources" "$boot/nginx" "$data/www/cfg" "$data/www/Packs/Lang/Android/en"
printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n' > "$boot/en.po"
msgfmt -o "$data/www/Packs/Lang/Android/en/en.mo" "$boot/en.po"
python3 - "$data" "$base" <<'PY'
import json, os, sys, zlib
data, base = sys.argv[1], sys.argv[2]
pack = os.path.join(data, "www/Packs/Upgrade/Android/1.0.3_1.0.7.zip")
# The manifests' CRC is the CRC-32 of the bytes in reverse order.
with open(pack, "rb") as f: crc = zlib.crc32(f.read()[::-1])
manifest = {"appVer": "1.0.0", "resVer": "1.0.7", "lowestResVer": "1.0.0", "sentientResVer": "1.0.0",
            "assets": [{"name": "1.0.3_1.0.7.zip", "crc": crc, "size": os.path.getsize(pack)}]}
doc = {"apps": {"1001": {"1": {"status": "production", "is_open_upgrade": True, "is_open_report": False}}},
       "servers": {"production": {"res_url": base + "/"}},
       "langs": {"android": {"en": {"mo": "en.mo", "ab": ""}}}, "version": {"android": manifest}}
json.dump(doc, open(os.path.join(data, "www/cfg/version"), "w"))
cfg = {"select": 0, "configs": [{"name": "bench[development]", "appid": "1001", "build_id": 1, "res_version": "1.0.3",
       "server_list": [base + "/cfg"], "upgrade_url_list": [base + "/"], "is_open_upgrade": True, "use_remote_config": True}]}
json.dump(cfg, open(os.path.join(data, "boot/app/resources/appconfig.json"), "w"))
m = dict(manifest, resVer="1.0.3", assets=[])
json.dump(m, open(os.path.join(data, "boot/app/resources/version.json"), "w"))
PY
cat "$pack" > /dev/null

rm -rf "$boot/ref" && mkdir -p "$boot/ref"
start=$(date +%s.%N)
curl -s -o "$boot/ref/pack.zip" "$base/Packs/Upgrade/Android/1.0.3_1.0.7.zip"
unzip -q -o "$boot/ref/pack.zip" -d "$boot/ref/out"
reference=$(python3 -c "import time; print(f'{time.time() - $start:.3f}')")
rm -rf "$boot/ref"

python3 - "$exe" "$boot" "$reference" <<'PY'
import re, subprocess, sys, time
exe, boot, reference = sys.argv[1], sys.argv[2], float(sys.argv[3])
cmd = ["/usr/bin/time", "-v", exe, "run", "--fps", "0", "--timeout", "120", "--language", "en_US",
       "--app", boot + "/app", "--data", boot + "/data"]
p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
marks, peak = {}, None
for line in p.stderr:
    now = time.monotonic()
    if "Patch_Start" in line: marks["start"] = now
    if "Patch_Finish" in line: marks["finish"] = now
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", line)
    if m: peak = int(m.group(1))
out = p.stdout.read().strip().splitlines()
p.wait()
assert out and out[-1] == "entered game", out
upgrade = marks["finish"] - marks["start"]
print(f"cardshell run --fps 0, download to reloaded manifest: {upgrade:.3f} s")
print(f"curl + unzip -q -o:                                 {reference:.3f} s")
print(f"ratio: {upgrade / reference:.2f}")
print(f"peak resident memory of the whole boot: {peak / 1024:.1f} MiB")
PY
rm -rf "$boot/data"
