#!/usr/bin/env bash
# Hand strength on fresh random deals, 20,000 per street (before the flop, flop, turn, river), new
# ones every repetition: the evaluator in-process with its log off and on (bench_cards.cpp), then
# the shipped `cardshell hand strength --batch` on the same kind of cases, without and with --log
# (standard error to /dev/null: the app's log writes each line as it comes, about 2 ms a case after
# the flop, so --log runs LOG_CASES cases), as whole processes with their peak resident memory. Medians of
# interleaved repetitions; each figure beside its log-off counterpart with the ratio.
# No peer: the machine has no other hand-strength evaluator (Debian packages none), so the figures
# are absolute; the test suite's step-by-step reference is timed on a few cases of each draw for
# scale only.
#   bench/cards/run.sh [BUILD_DIR]     (default: build)
# REPS sets the repetitions (default 5), CASES the cases per street (default 20000), LOG_CASES
# those of the shipped command with --log (default 2000); BENCH_CPUS
# (e.g. 0-3) pins every contender to those cores.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
reps=${REPS:-5}
cases=${CASES:-20000}
log_cases=${LOG_CASES:-2000}
exe=$build/bench/cards/bench_cards
shell=$build/src/app/cardshell
cmake --build "$build" --target bench_cards cardshell >/dev/null
pin=(); [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"${pin[@]}" "$exe" "$reps" "$cases" 20 > "$work/in_process.txt"

python3 - "$work" "$exe" "$shell" "$reps" "$cases" "$log_cases" <<'PY'
import statistics, subprocess, sys
from bench.processes import compare
work, exe, shell = sys.argv[1:4]
reps, cases, log_cases = (int(n) for n in sys.argv[4:7])
streets = {"preflop": 0, "flop": 3, "turn": 4, "river": 5}

runs = {}
for line in open(f"{work}/in_process.txt"):
    street, variant, value = line.split()
    runs.setdefault((street, variant), []).append(float(value))
median = {key: statistics.median(values) for key, values in runs.items()}
print(f"hand strength in-process, {cases} fresh random cases per street and repetition, medians of {reps} "
      "(no peer on this machine: absolute figures)")
print(f"{'street':8} {'log off ns':>11} {'log on ns':>11} {'on/off':>7} {'log bytes':>10} {'reference ns':>13} {'ref/off':>8}")
for street in streets:
    off, on, ref = (median[(street, v)] for v in ("off", "on", "reference"))
    print(f"{street:8} {off:11.1f} {on:11.1f} {on / off:6.1f}x {median[(street, 'log_bytes_per_call')]:10.0f} "
          f"{ref:13.0f} {ref / off:7.0f}x")
print("(reference: the test suite's step-by-step evaluator with heap containers, 20 cases of each draw; not a peer)")

def batch_file(street, log):
    return f"{work}/{street}{'_log' if log else ''}.txt"

def fresh(repetition):
    for street, board in streets.items():
        for log, count in ((False, cases), (True, log_cases)):
            subprocess.run([exe, "--write", str(board), str(count), batch_file(street, log)], check=True)

def batch(street, log):
    return ["sh", "-c", f'exec "$0" hand strength --batch{" --log" if log else ""} < "$1"', shell,
            batch_file(street, log)]

commands = {}
for street in streets:
    commands[f"{street}, log off"] = batch(street, False)
    commands[f"{street}, --log"] = batch(street, True)
figures = compare(commands, reps, prepare=fresh)
print()
print(f"shipped `cardshell hand strength --batch < CASES`, fresh cases every repetition ({cases} per street, "
      f"{log_cases} with --log to /dev/null), medians of {reps} interleaved runs:")
print(f"{'':16} {'cases':>6} {'time':>10} {'ns/case':>9} {'peak RSS':>10} {'ns/case on/off':>15}")
for street in streets:
    off_per_case = figures[f"{street}, log off"][0] / cases
    for name, count in ((f"{street}, log off", cases), (f"{street}, --log", log_cases)):
        wall, kib = figures[name]
        print(f"{name:16} {count:6} {wall * 1000:7.1f} ms {wall / count * 1e9:9.0f} {kib / 1024:6.1f} MiB "
              f"{wall / count / off_per_case:14.1f}x")
PY
