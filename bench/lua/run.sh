#!/usr/bin/env bash
# Reading a protected script: CryptUtil::Decode in-process and `cardshell script decode` against
# `openssl enc -d -aes-256-cbc -base64 -A` on the same body, fresh 10 MiB scripts, interleaved; and
# the peak resident memory of the shipped command beside openssl's.
#   bench/lua/run.sh [BUILD_DIR] [REPETITIONS]     (defaults: build, 9)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
reps=${2:-9}
cmake --build "$build" --target bench_script_decode cardshell >/dev/null
work=$(mktemp -d /tmp/cardshell-bench-script.XXXXXX)
trap 'rm -rf "$work"' EXIT
pin=(); [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
"${pin[@]}" "$build/bench/lua/bench_script_decode" "$build/src/app/cardshell" "$work" "$reps" 10
