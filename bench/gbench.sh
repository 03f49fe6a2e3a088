# Shared by the run scripts of the google-benchmark programs (sourced from the top of the checkout).

# gbench_setup EXE: checks that the program is built and makes $gbench_json for its report,
# removed when the script ends.
gbench_setup() {
  gbench_exe=$1
  [ -x "$gbench_exe" ] || { echo "missing $gbench_exe: build the $(basename "$gbench_exe") target first" >&2; exit 1; }
  gbench_json=$(mktemp)
  trap 'rm -f "$gbench_json"' EXIT
}

# gbench_run REPETITIONS [FLAG...]: runs the program with its benchmarks interleaved at random,
# keeping only the aggregates of the repetitions, into $gbench_json; pinned to $BENCH_CPUS if set.
gbench_run() {
  local repetitions=$1
  shift
  local pin=()
  [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
  "${pin[@]}" "$gbench_exe" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 --benchmark_format=json \
    --benchmark_out="$gbench_json" --benchmark_out_format=json "$@" >/dev/null
}
