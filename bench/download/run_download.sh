#!/usr/bin/env bash
# Parallel download of four 128 MiB files from nginx on loopback at parallelism 4:
# FileDownloadParallel against `curl --parallel --parallel-max 4` (one process) and four separate
# curl processes, in the same run. Prints wall times, the downloader's peak resident memory, ratios.
#   bench/download/run_download.sh [BUILD_DIR]     (default: build)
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

urls=(); for i in 0 1 2 3; do urls+=("http://127.0.0.1:$port/f$i.bin"); done

# Warm the page cache, so every contender reads the files from memory.
cat "$data"/www/*.bin > /dev/null

# Interleaved repetitions (REPS, default 5) and their medians: the machine may be shared.
reps=${REPS:-5}
shell_times=(); parallel_times=(); separate_times=(); peak_kb=0
for _ in $(seq "$reps"); do
  rm -f "$data"/out/*.bin
  t0=$(now)
  curl -s --parallel --parallel-max 4 $(for i in 0 1 2 3; do echo "-o $data/out/c$i.bin ${urls[$i]}"; done) 2>/dev/null
  t1=$(now); parallel_times+=("$(elapsed "$t0" "$t1")")

  t0=$(now)
  for i in 0 1 2 3; do curl -s -o "$data/out/s$i.bin" "${urls[$i]}" & done
  wait $(jobs -p | grep -v "^$nginx_pid$") 2>/dev/null || true
  t1=$(now); separate_times+=("$(elapsed "$t0" "$t1")")

  /usr/bin/time -v "$exe" "$data/out" 4 "${urls[@]}" > "$data/shell.out" 2> "$data/shell.time"
  shell_times+=("$(cat "$data/shell.out")")
  kb=$(grep "Maximum resident set size" "$data/shell.time" | awk '{print $NF}')
  [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
  for i in 0 1 2 3; do cmp -s "$data/www/f$i.bin" "$data/out/f$i.bin" || { echo "f$i.bin differs"; exit 1; }; done
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
shell=$(median "${shell_times[@]}")
curl_parallel=$(median "${parallel_times[@]}")
curl_separate=$(median "${separate_times[@]}")

echo "four 128 MiB files, parallelism 4, nginx on loopback, medians of $reps interleaved runs"
echo "FileDownloadParallel:              ${shell} s  (runs: ${shell_times[*]}; peak RSS $((peak_kb / 1024)) MiB)"
echo "curl --parallel --parallel-max 4:  ${curl_parallel} s  (runs: ${parallel_times[*]})"
echo "four curl processes:               ${curl_separate} s  (runs: ${separate_times[*]})"
python3 -c "print(f'ratio to curl --parallel: {$shell / $curl_parallel:.2f}  ratio to four curls: {$shell / $curl_separate:.2f}')"
rm -f "$data"/out/*.bin
