#!/usr/bin/env bash
# What the shipped command costs to start: each tool command's median wall time and peak resident
# memory on small inputs, beside `curl --help` (a small program on libcurl's whole library tree),
# the commands interleaved, nine repetitions. Targets: under 12 MiB, and within 1.5 times curl's
# time. `serve` is timed until it prints its address, then stopped. `run --help` is a command of
# the runtime, handed over by the front: what the split costs the runtime's commands (no target).
#   bench/app/run_startup.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target cardshell >/dev/null
shell=$build/src/app/cardshell
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The inputs: a directory of two small files and its version.json, and a small catalogue.
mkdir -p "$data/content"
head -c 4096 /dev/urandom > "$data/content/a.bin"
echo '{"name": "b"}' > "$data/content/b.json"
"$shell" manifest "$data/content" --app-ver 1.0.0 --res-ver 1.0.1 -o "$data/content/version.json"
printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\nmsgid "确定"\nmsgstr "OK"\n' > "$data/small.po"
msgfmt -o "$data/small.mo" "$data/small.po"

python3 - "$shell" "$data" <<'PY'
import sys
from bench.processes import Until, compare, print_table
shell, data = sys.argv[1:]
commands = {
    "cardshell --help": [shell, "--help"],
    "cardshell crc": [shell, "crc", f"{data}/content/a.bin"],
    "cardshell mo dump": [shell, "mo", "dump", f"{data}/small.mo"],
    "cardshell hand eval": [shell, "hand", "eval", "--hand", "Kh Td", "--board", "2c 3s 4d"],
    "cardshell manifest": [shell, "manifest", f"{data}/content", "--app-ver", "1.0.0", "--res-ver",
                           "1.0.1", "-o", f"{data}/manifest.json"],
    "cardshell pack": [shell, "pack", f"{data}/content", "--from", "1.0.0", "--to", "1.0.1", "-o",
                       f"{data}/packs"],
    "cardshell serve": Until([shell, "serve", f"{data}/content"], "serving "),
    "cardshell run --help": [shell, "run", "--help"],
    "curl --help": ["curl", "--help"],
}
figures = compare(commands)
print("start-up of the shipped command, medians of 9 interleaved runs "
      "(targets: peak RSS < 12 MiB, time ratio <= 1.5):")
print_table(figures, "curl --help")
PY
