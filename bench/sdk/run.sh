#!/usr/bin/env bash
# The Java bridge's figures: in-process JVM start-up (median of 7 fresh processes) against starting
# a whole `java` process running nothing (`java -version`), and the cost of one bridge call against
# the same call in raw JNI.  Usage: bench/sdk/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/sdk/bench_sdk"

starts=()
launches=()
for _ in 1 2 3 4 5 6 7; do
  starts+=("$("$gbench_exe" --startup)")
  t0=$(date +%s%N)
  java -Xshare:auto -XX:+UseSerialGC -XX:-UsePerfData -version >/dev/null 2>&1
  launches+=("$(( ($(date +%s%N) - t0) / 1000 ))")
done

gbench_run 5

python3 - "$gbench_json" "${starts[*]}" "${launches[*]}" <<'PY'
import statistics, sys
from bench.medians import medians
starts = [float(x) for x in sys.argv[2].split()]
launches = [int(x) / 1000.0 for x in sys.argv[3].split()]
s, l = statistics.median(starts), statistics.median(launches)
print(f"JVM start-up in-process   {s:8.1f} ms   (java -version process: {l:.1f} ms, ratio {s / l:.2f})")
rows = {name: b["real_time"] for name, b in medians(sys.argv[1]).items()}
raw = rows["RawJniStaticStringCall"]
print(f"{'call':28} {'ns':>10} {'vs raw JNI':>11}")
for name, ns in rows.items():
    print(f"{name:28} {ns:10.0f} {ns / raw:10.1f}x")
PY
