#!/usr/bin/env bash
# Parallel download of four 128 MiB files from nginx on loopback at parallelism 4: FileDownloadParallel
# in a headless engine, frames back to back (--fps 0) and at the app's default 60 fps, against four
# separate curl processes and one `curl --parallel --parallel-max 4`, all in the same run, interleaved.
# Prints each figure beside its peer with the ratio, every run, and the downloader's peak resident
# memory at each frame rate.
#   bench/download/run_download.sh [BUILD_DIR]     (default: build)
# REPS sets the repetitions (default 5); BENCH_CPUS (e.g. 0-3) pins every contender to those cores.
# Data is prepared once in $CARDSHELL_BENCH_DATA (default /tmp/cardshell-bench-download).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
data=${CARDSHELL_BENCH_DATA:-/tmp/cardshell-bench-download}
exe=$build/bench/download/bench_download_parallel
cmake --build "$build" --target bench_download_parallel >/dev/null

mkdir -p "$data/www" "$data/out" "$data/nginx"
for i in 0 1 2 3; do
  [ -f "$data/www/f$i.bin" ] || head -c $((128 << 20)) /dev/urandom > "$data/www/f$i.bin"
done

source bench/nginx.sh
start_nginx "$data/www" "$data/nginx"
pin=(); [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")

urls=(); for i in 0 1 2 3; do urls+=("http://127.0.0.1:$port/f$i.bin"); done

# Warm the page cache, so every contender reads the files from memory.
cat "$data"/www/*.bin > /dev/null

check() {
  for i in 0 1 2 3; do cmp -s "$data/www/f$i.bin" "$data/out/$1$i.bin" || { echo "$1$i.bin differs"; exit 1; }; done
  rm -f "$data"/out/*.bin
}
# The downloader at a frame rate: its wall time goes to shell.out, its peak resident memory to peak_<fps>.
shell() {
  /usr/bin/time -v "${pin[@]}" "$exe" --fps "$1" "$data/out" 4 "${urls[@]}" > "$data/shell.out" 2> "$data/shell.time" ||
    { cat "$data/shell.time"; exit 1; }
  for i in 0 1 2 3; do mv "$data/out/f$i.bin" "$data/out/d$i.bin"; done
  check d
  grep "Maximum resident set size" "$data/shell.time" | awk '{print $NF}' >> "$data/peak_$1"
}

reps=${REPS:-5}
rm -f "$data"/peak_*
fps0=() fps60=() parallel=() separate=()
for _ in $(seq "$reps"); do
  t0=$(now)
  "${pin[@]}" curl -s --parallel --parallel-max 4 $(for i in 0 1 2 3; do echo "-o $data/out/c$i.bin ${urls[$i]}"; done) 2>/dev/null
  t1=$(now); parallel+=("$(elapsed "$t0" "$t1")"); check c

  t0=$(now)
  pids=(); for i in 0 1 2 3; do "${pin[@]}" curl -s -o "$data/out/s$i.bin" "${urls[$i]}" & pids+=($!); done
  wait "${pids[@]}"
  t1=$(now); separate+=("$(elapsed "$t0" "$t1")"); check s

  shell 0; fps0+=("$(cat "$data/shell.out")")
  shell 60; fps60+=("$(cat "$data/shell.out")")
done
peak() { sort -n "$data/peak_$1" | tail -1 | awk '{printf "%.1f", $1 / 1024}'; }

python3 bench/side_by_side.py <<JSON
{"title": "four 128 MiB files, parallelism 4, nginx on loopback, medians of $reps interleaved runs${BENCH_CPUS:+, pinned to cores $BENCH_CPUS}",
 "times": {"FileDownloadParallel --fps 0": [$(IFS=,; echo "${fps0[*]}")],
           "FileDownloadParallel --fps 60": [$(IFS=,; echo "${fps60[*]}")],
           "four curl processes": [$(IFS=,; echo "${separate[*]}")],
           "curl --parallel --parallel-max 4": [$(IFS=,; echo "${parallel[*]}")]},
 "pairs": [["FileDownloadParallel --fps 0", "four curl processes"],
           ["FileDownloadParallel --fps 0", "curl --parallel --parallel-max 4"],
           ["FileDownloadParallel --fps 60", "FileDownloadParallel --fps 0"],
           ["FileDownloadParallel --fps 60", "four curl processes"]],
 "notes": ["peak resident memory of the downloader: --fps 0 $(peak 0) MiB, --fps 60 $(peak 60) MiB",
           "(no shipped command downloads files alone: the shipped cardshell run downloading inside a whole boot, with its peak memory, is in bench/upgrade/run_boot.sh)"]}
JSON
