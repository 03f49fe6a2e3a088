"""The runs of run_boot.sh: per repetition, curl (then unzip, or streamed into bsdtar) against
`cardshell run` at --fps 0 and at its default frame rate, for each pack; then the side-by-side report.
  python3 bench/upgrade/boot_runs.py CARDSHELL DATA BOOT_DIR BASE_URL"""
import json
import os
import re
import shutil
import subprocess
import sys
import time
import zlib

exe, data, boot, base = sys.argv[1:5]
reps = int(os.environ.get("REPS", "3"))
pin = ["taskset", "-c", os.environ["BENCH_CPUS"]] if os.environ.get("BENCH_CPUS") else []
PACKS = {"197 MiB pack": "1.0.7", "256 MiB pack": "1.0.8"}


def pack_path(version):
    return os.path.join(data, "www/Packs/Upgrade/Android", f"1.0.3_{version}.zip")


def set_up(version):
    """A remote document and an app directory whose boot fetches the pack of `version`."""
    pack = pack_path(version)
    with open(pack, "rb") as f:
        crc = zlib.crc32(f.read()[::-1])  # the manifests' CRC is that of the bytes in reverse order
    manifest = {"appVer": "1.0.0", "resVer": version, "lowestResVer": "1.0.0", "sentientResVer": "1.0.0",
                "assets": [{"name": os.path.basename(pack), "crc": crc, "size": os.path.getsize(pack)}]}
    doc = {"apps": {"1001": {"1": {"status": "production", "is_open_upgrade": True, "is_open_report": False}}},
           "servers": {"production": {"res_url": base + "/"}},
           "langs": {"android": {"en": {"mo": "en.mo", "ab": ""}}}, "version": {"android": manifest}}
    os.makedirs(os.path.join(data, "www/cfg" + version), exist_ok=True)
    json.dump(doc, open(os.path.join(data, "www/cfg" + version, "version"), "w"))
    app = os.path.join(boot, "app" + version)
    os.makedirs(os.path.join(app, "resources"), exist_ok=True)
    cfg = {"select": 0, "configs": [{"name": "bench[development]", "appid": "1001", "build_id": 1,
                                     "res_version": "1.0.3", "server_list": [base + "/cfg" + version],
                                     "upgrade_url_list": [base + "/"], "is_open_upgrade": True,
                                     "use_remote_config": True}]}
    json.dump(cfg, open(os.path.join(app, "resources/appconfig.json"), "w"))
    json.dump(dict(manifest, resVer="1.0.3", assets=[]), open(os.path.join(app, "resources/version.json"), "w"))
    return app


def timed(cmd):
    start = time.monotonic()
    subprocess.run(pin + cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def curl(version, unzip=False):
    ref = os.path.join(boot, "ref")
    shutil.rmtree(ref, ignore_errors=True)
    os.makedirs(ref)
    start = time.monotonic()
    timed(["curl", "-s", "-o", ref + "/pack.zip", f"{base}/Packs/Upgrade/Android/1.0.3_{version}.zip"])
    if unzip:
        timed(["unzip", "-q", "-o", ref + "/pack.zip", "-d", ref + "/out"])
    return time.monotonic() - start


def streamed(version):
    """curl's body piped straight into bsdtar: the pack unpacked as it arrives, nothing stored."""
    ref = os.path.join(boot, "ref")
    shutil.rmtree(ref, ignore_errors=True)
    os.makedirs(ref + "/out")
    url = f"{base}/Packs/Upgrade/Android/1.0.3_{version}.zip"
    return timed(["sh", "-c", 'curl -s "$0" | bsdtar -xf - -C "$1"', url, ref + "/out"])


def shell(app, fps):
    """One boot: (download seconds, Patch_Start to Patch_Finish seconds, peak resident MiB)."""
    shutil.rmtree(os.path.join(boot, "data"), ignore_errors=True)
    rate = ["--fps", "0"] if fps == 0 else []  # the default frame rate is the app's own
    cmd = ["/usr/bin/time", "-v"] + pin + [exe, "run", "--until", "entered", "--timeout", "300",
                                           "--language", "en_US", "--app", app, "--data", boot + "/data"] + rate
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    marks, download, peak = {}, None, None
    for line in p.stderr:
        now = time.monotonic()
        if "Patch_Start" in line: marks["start"] = now
        if "Patch_Finish" in line: marks["finish"] = now
        m = re.search(r"总下载时间:([0-9.]+)", line)
        if m: download = float(m.group(1))
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", line)
        if m: peak = int(m.group(1)) / 1024
    out = p.stdout.read().strip().splitlines()
    p.wait()
    assert out and out[-1] == "entered game", out
    return download, marks["finish"] - marks["start"], peak


apps = {name: set_up(version) for name, version in PACKS.items()}
times, peaks = {}, {}
def add(name, value):
    times.setdefault(name, []).append(value)

for _ in range(reps):
    for name, version in PACKS.items():
        add(f"curl, {name}", curl(version))
        if version == "1.0.7":
            add("curl + unzip -q -o, 197 MiB pack", curl(version, unzip=True))
            add("curl | bsdtar -xf -, 197 MiB pack", streamed(version))
        for fps, label in ((0, "--fps 0"), (60, "default fps")):
            download, update, peak = shell(apps[name], fps)
            add(f"boot {label}, download, {name}", download)
            if version == "1.0.7":
                add(f"boot {label}, whole update, {name}", update)
                peaks.setdefault(label, []).append(peak)

pairs = []
for name in PACKS:
    for label in ("--fps 0", "default fps"):
        pairs.append([f"boot {label}, download, {name}", f"curl, {name}"])
for label in ("--fps 0", "default fps"):
    for peer in ("curl | bsdtar -xf -", "curl + unzip -q -o"):
        pairs.append([f"boot {label}, whole update, 197 MiB pack", f"{peer}, 197 MiB pack"])
notes = [f"peak resident memory of the whole boot (cardshell run, 197 MiB pack), {label}: "
         + ", ".join(f"{p:.1f}" for p in values) + f" MiB (max {max(values):.1f})" for label, values in peaks.items()]
notes.append("(the default frame rate unpacks one archive entry per frame: the whole update at it is paced by that)")
doc = {"title": f"hot update from nginx on loopback, medians of {reps} interleaved runs"
                + (f", pinned to cores {os.environ['BENCH_CPUS']}" if pin else ""),
       "times": times, "pairs": pairs, "notes": notes}
subprocess.run([sys.executable, "bench/side_by_side.py"], input=json.dumps(doc), text=True, check=True)
