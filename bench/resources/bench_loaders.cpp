// 10,000 loaders created, shared by a second request, released by both holders and collected in
// one forced pass, beside the floor of creating and destroying 10,000 shared objects in a map.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "resources/ResLoaderPool.h"

namespace {

constexpr int kLoaders = 10'000;

// Ends inside Init: what is measured is the pool's bookkeeping, not a load.
class TrivialLoader : public Runtime::ResLoader {
 public:
  void Init(const std::string& url) {
    ResLoader::Init(url);
    SetSuccess(true);
    OnFinish(nullptr);
  }
};

// Ends in its routine's first step, which the pool's routine host runs.
class RoutineLoader : public Runtime::ResLoader {
 public:
  void Init(const std::string& url) {
    ResLoader::Init(url);
    StartRoutine(Run(Self<RoutineLoader>()));
  }

 private:
  static engine::Routine Run(std::shared_ptr<RoutineLoader> self) {
    self->SetSuccess(true);
    self->OnFinish(nullptr);
    co_return;
  }
};

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int i = 0; i < kLoaders; ++i) out.push_back("bundle_" + std::to_string(i) + ".unity3d");
    return out;
  }();
  return names;
}

template <class Loader>
void LoaderCycle(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  auto& pool = Runtime::ResLoaderPool::Instance();
  pool.Reset();
  std::vector<std::shared_ptr<Loader>> held(kLoaders);
  for (auto _ : state) {
    for (int i = 0; i < kLoaders; ++i) held[i] = pool.CreateLoader<Loader>(Names()[i], {});
    for (int i = 0; i < kLoaders; ++i) pool.CreateLoader<Loader>(Names()[i], {});
    for (auto& loader : held) {
      loader->Release(false);
      loader->Release(false);
      loader.reset();
    }
    pool.GC(true);
  }
  state.counters["seconds_per_loader"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLoaders,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Trivial(benchmark::State& state) { LoaderCycle<TrivialLoader>(state); }
void WithRoutine(benchmark::State& state) { LoaderCycle<RoutineLoader>(state); }

struct Plain {
  std::string url;
  int refCount = 0;
};

// The floor: the same names, one shared object each, entered in a map and all destroyed.
void SharedPtrMapFloor(benchmark::State& state) {
  std::unordered_map<std::string, std::shared_ptr<Plain>> map;
  for (auto _ : state) {
    for (const auto& name : Names()) map.emplace(name, std::make_shared<Plain>(Plain{name}));
    for (const auto& name : Names()) ++map.find(name)->second->refCount;
    map.clear();
  }
  state.counters["seconds_per_loader"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kLoaders,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(Trivial)->Unit(benchmark::kMillisecond);
BENCHMARK(WithRoutine)->Unit(benchmark::kMillisecond);
BENCHMARK(SharedPtrMapFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
