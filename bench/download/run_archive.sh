#!/usr/bin/env bash
# Benchmarks of the manifest CRC and of zip unpacking, against zlib's crc32() and against
# `bsdtar -xf` (the strongest unpacker here) and Info-ZIP's `unzip -q -o`, interleaved, medians;
# the unpacking also once at the app's default 60 fps, where it takes one entry a frame; then the
# shipped `cardshell crc` command against a zlib CRC program built here, as processes.
#   bench/download/run_archive.sh [BUILD_DIR]     (default: build)
# REPS sets the repetitions (default 5); BENCH_CPUS (e.g. 0-3) pins every contender to those cores.
# Prepares its data in $CARDSHELL_BENCH_DATA (default /tmp/cardshell-bench-archive): a 512 MiB file
# of fresh random bytes on every run, and (once) a 2,000-file archive of about 200 MiB of content.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
data=${CARDSHELL_BENCH_DATA:-/tmp/cardshell-bench-archive}
export CARDSHELL_BENCH_DATA=$data
exe=$build/bench/download/bench_download_archive

cmake --build "$build" --target bench_download_archive cardshell >/dev/null
mkdir -p "$data"
head -c $((512 << 20)) /dev/urandom > "$data/big.bin.part" && mv "$data/big.bin.part" "$data/big.bin"
zlib_crc=$build/bench/download/zlib_crc
cc -O2 -o "$zlib_crc" bench/download/zlib_crc.c -lz
if [ ! -f "$data/pack.zip" ]; then
  rm -rf "$data/pack"
  # 2,000 files of 100 KiB on average, in 20 folders: mostly random bytes with some text,
  # so the archive compresses to roughly the proportions of a content pack.
  python3 - "$data/pack" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(7)
for i in range(2000):
    folder = os.path.join(root, "dir%02d" % (i % 20))
    os.makedirs(folder, exist_ok=True)
    size = rng.randint(20 * 1024, 180 * 1024)
    text_part = size // 8
    words = b"".join(b"card%d shell " % rng.randint(0, 999) for _ in range(text_part // 10 + 1))
    with open(os.path.join(folder, "file%04d.bin" % i), "wb") as f:
        f.write(words[:text_part] + os.urandom(size - text_part))
PY
  (cd "$data/pack" && zip -q -r ../pack.zip.part . && mv ../pack.zip.part ../pack.zip)
  rm -rf "$data/pack"
fi
cat "$data/big.bin" "$data/pack.zip" > /dev/null  # warm page cache

pin=(); [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
"${pin[@]}" "$exe" --benchmark_out="$data/result.json" --benchmark_out_format=json --benchmark_min_time=1 \
  --benchmark_repetitions="${REPS:-5}" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_filter='^BM_(ZlibCrc32Forward|Crc32FromFile|UnZip/0|UnzipTool|BsdtarTool)/' >/dev/null
# At the default frame rate the 2,000 entries take 33 s at least: one pass.
"${pin[@]}" "$exe" --benchmark_out="$data/paced.json" --benchmark_out_format=json \
  --benchmark_filter='^BM_UnZip/60/' >/dev/null

# Peak memory of a process that only computes the file's CRC, and of one that computes nothing.
rss() { /usr/bin/time -v "$exe" --benchmark_filter="$1" --benchmark_min_time=0.01 2>&1 >/dev/null |
          awk '/Maximum resident set size/ {print $6}'; }
crc_rss=$(rss '^BM_Crc32FromFile/')
idle_rss=$(rss '^none$')

python3 - "$data/result.json" "$crc_rss" "$idle_rss" "$(du -m "$data/pack.zip" | cut -f1)" "$data/paced.json" <<'PY'
import json, sys
from bench.medians import medians
# Medians of interleaved repetitions: other work on the machine hits both sides alike.
runs = {name.split("/")[0]: b for name, b in medians(sys.argv[1]).items()}
mib = lambda b: b["bytes_per_second"] / (1 << 20)
zlib, ours = runs["BM_ZlibCrc32Forward"], runs["BM_Crc32FromFile"]
print()
print("Crc32FromFile      %7.0f MiB/s   zlib crc32() forward %7.0f MiB/s   ratio %.2f (target >= 1.00)"
      % (mib(ours), mib(zlib), mib(ours) / mib(zlib)))
crc_rss, idle_rss = int(sys.argv[2]), int(sys.argv[3])
print("Crc32FromFile peak RSS %.1f MiB (process doing nothing: %.1f MiB; target < 16 MiB)"
      % (crc_rss / 1024, idle_rss / 1024))
ours, unzip, bsdtar = (runs[name]["real_time"] / 1000 for name in ("BM_UnZip", "BM_UnzipTool", "BM_BsdtarTool"))
paced = json.load(open(sys.argv[5]))["benchmarks"][0]["real_time"] / 1000
print()
print(f"unpacking the {sys.argv[4]} MiB, 2,000-file archive, medians of interleaved repetitions (the paced one: one pass)")
print(f"{'figure':34} {'s':>7}  {'peer':18} {'s':>7} {'ratio':>6}")
for label, value, peer, peer_value in (("ZipUtility::UnZip, --fps 0", ours, "bsdtar -xf", bsdtar),
                                       ("ZipUtility::UnZip, --fps 0", ours, "unzip -q -o", unzip),
                                       ("ZipUtility::UnZip, default 60 fps", paced, "bsdtar -xf", bsdtar),
                                       ("unzip -q -o", unzip, "bsdtar -xf", bsdtar)):
    print(f"{label:34} {value:7.3f}  {peer:18} {peer_value:7.3f} {value / peer_value:6.2f}")
print("(at the default frame rate the unpacking takes one entry a frame: 2,000 entries are 33.3 s at least)")
PY

# The shipped command and the zlib program on the same file, as whole processes, interleaved.
python3 - "$build/src/app/cardshell" "$zlib_crc" "$data/big.bin" <<'PY'
import subprocess, sys
from bench.processes import compare, print_table
shell, peer, big = sys.argv[1:]
ours = subprocess.run([shell, "crc", big], capture_output=True, text=True, check=True).stdout.split()
theirs = subprocess.run([peer, big], capture_output=True, text=True, check=True).stdout.split()
assert ours[1] == theirs[1], (ours, theirs)  # same size read; the values differ by design (byte order)
print()
print("512 MiB file, warm cache, medians of 9 interleaved runs:")
print_table(compare({"cardshell crc": [shell, "crc", big], "zlib crc32() program": [peer, big]}),
            "zlib crc32() program")
PY
