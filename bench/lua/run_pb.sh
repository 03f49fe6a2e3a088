#!/usr/bin/env bash
# Runs bench_pb: the median ns of pb.encode and pb.decode called from Lua on a 30-field message with
# nesting, beside libprotobuf's generated SerializeToString and ParseFromString of the same
# messages, with the ratio; fresh random messages per repetition, repetitions interleaved.
#   bench/lua/run_pb.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
exe="$build/bench/lua/bench_pb"
[ -x "$exe" ] || { echo "missing $exe: build the bench_pb target first" >&2; exit 1; }
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$exe" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json >/dev/null
python3 - "$json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
print(f"{'30-field message':18} {'pb ns':>10} {'libprotobuf ns':>15} {'ratio':>8}")
for what, ours, peer in (("encode", "PbEncode", "LibprotobufSerialize"), ("decode", "PbDecode", "LibprotobufParse")):
    a, b = median[ours]["real_time"], median[peer]["real_time"]
    print(f"{what:18} {a:10.1f} {b:15.1f} {a / b:8.2f}")
PY
