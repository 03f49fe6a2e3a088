#!/usr/bin/env bash
# Runs bench_qr (bench_qr.cpp): 640x480 frames each with a QR code, decoded through the scanner
# (hand-over, reader thread, report), through the engine's decoder, and by ZXing's ReadBarcode on
# the same pixels, interleaved; medians of 9 repetitions and the ratios to ZXing's own time; the
# scanner from a camera frame to its report with frames paced at the app's default 60 fps; then
# the reader thread's CPU time over 2 seconds without frames.
#   bench/qr/run.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/qr/bench_qr"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
zxing = median["ZXingReadBarcode"]["real_time"]
print(f"{'640x480 frame with a code':34} {'ms/frame':>9} {'vs ZXing':>9}")
for name, label in [("ZXingReadBarcode", "ZXing ReadBarcode"), ("EngineQrDecoder", "engine QrDecoder"),
                    ("ScannerFrame", "scanner: hand-over to report")]:
    ms = median[name]["real_time"]
    print(f"{label:34} {ms:9.3f} {ms / zxing:8.2f}x")
paced = median["ScannerAtDefaultFps/iterations:60/manual_time"]
print(f"{'scanner at default 60 fps: to report':34} {paced['real_time']:9.3f} {paced['real_time'] / zxing:8.2f}x"
      f"  ({paced['frames_per_scan']:.1f} frames a scan)")
idle = median["ReaderIdleTwoSeconds/iterations:1"]["reader_cpu_ms"]
print(f"reader thread CPU over 2 s without frames: {idle:.1f} ms")
PY
