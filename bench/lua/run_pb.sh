#!/usr/bin/env bash
# Runs bench_pb: the median ns of pb.encode and pb.decode called from Lua on a 30-field message with
# nesting, beside libprotobuf's generated SerializeToString and ParseFromString of the same
# messages at their fastest (reused string; the faster of a reused message and an arena), with the
# ratio; a pool of fresh random messages per repetition, repetitions interleaved, the thread's CPU
# time. Then the least the Lua side can cost: the decoded tables made, and read, by C written for
# the schema; and decode beside a Lua deep copy of the decoded table.
#   bench/lua/run_pb.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source bench/gbench.sh
gbench_setup "$build/bench/lua/bench_pb"
gbench_run 9
python3 - "$gbench_json" <<'PY'
import sys
from bench.medians import medians
median = medians(sys.argv[1])
# The thread's CPU time: on a shared machine the wall time also counts the time spent descheduled.
ns = {name: b["cpu_time"] for name, b in median.items()}
parse = min(("LibprotobufParse", "LibprotobufParseArena"), key=ns.get)
print(f"30-field message, {median['LibprotobufSerialize']['bytes']:.0f} bytes on average; "
      f"libprotobuf parse: reused message {ns['LibprotobufParse']:.1f} ns, arena {ns['LibprotobufParseArena']:.1f} ns")
print(f"{'':18} {'pb ns':>10} {'libprotobuf ns':>15} {'ratio':>8}")
for what, ours, peer in (("encode", "PbEncode", "LibprotobufSerialize"), ("decode", "PbDecode", parse)):
    a, b = ns[ours], ns[peer]
    print(f"{what:18} {a:10.1f} {b:15.1f} {a / b:8.2f}")
made, read = ns["LuaTablesMade"], ns["LuaTablesRead"]
print(f"least the Lua side costs (C written for this schema): making the decoded tables {made:.1f} ns "
      f"({made / ns[parse]:.2f}x the parse), reading them raw {read:.1f} ns ({read / ns['LibprotobufSerialize']:.2f}x "
      f"the serialize)")
copy = ns["LuaTableCopy"]
print(f"{'decode':18} {ns['PbDecode']:10.1f} {'Lua deep copy':>15} {copy:8.1f} ns: "
      f"{ns['PbDecode'] / copy:.2f}x the cost of making the same tables in Lua")
PY
