// Loading a catalogue and looking up every one of its originals. The catalogue is $MO_BENCH_FILE,
// or else the largest one under /usr/share/locale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "localization/MoFile.h"

namespace {

namespace fs = std::filesystem;

std::string LargestInstalledCatalogue() {
  std::string best;
  std::uintmax_t bestSize = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator("/usr/share/locale", error); it != fs::end(it); ++it) {
    if (it->path().extension() != ".mo" || !it->is_regular_file()) continue;
    if (auto size = it->file_size(); size > bestSize) bestSize = size, best = it->path().string();
  }
  return best;
}

const std::string& CataloguePath() {
  static const std::string path = [] {
    const char* chosen = std::getenv("MO_BENCH_FILE");
    return chosen && *chosen ? std::string(chosen) : LargestInstalledCatalogue();
  }();
  return path;
}

void BM_Load(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  for (auto _ : state) {
    auto mo = Runtime::MoFile::Load(CataloguePath());
    benchmark::DoNotOptimize(mo);
  }
  state.SetLabel(CataloguePath());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// One iteration queries every original once; the "queries" counter says how many that is.
void BM_QueryAll(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  auto mo = Runtime::MoFile::Load(CataloguePath());
  std::vector<std::string> originals;  // copies, so no look-up starts from the stored key itself
  for (const auto& entry : mo->translations()) originals.emplace_back(entry.original);
  for (auto _ : state)
    for (const auto& original : originals) benchmark::DoNotOptimize(mo->Query(original).size());
  state.counters["queries"] = static_cast<double>(originals.size());
}
BENCHMARK(BM_QueryAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
