#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// Reports the frame times (µs) of a scroll as the counters the run scripts print: the count, the
// mean and the 50th, 90th and 99th percentiles and the maximum. Sorts `frames`.
inline void ReportFrameDistribution(benchmark::State& state, std::vector<double>& frames) {
  std::sort(frames.begin(), frames.end());
  auto percentile = [&frames](double fraction) {
    return frames[static_cast<std::size_t>(fraction * static_cast<double>(frames.size() - 1))];
  };
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["mean_us"] = sum / static_cast<double>(frames.size());
  state.counters["p50_us"] = percentile(0.5);
  state.counters["p90_us"] = percentile(0.9);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["max_us"] = frames.back();
}

}  // namespace bench
