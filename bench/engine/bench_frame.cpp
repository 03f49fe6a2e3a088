// The engine's per-frame cost with 10,000 live components (1,000 objects of ten, a tenth of them
// nested), each with an Update and a LateUpdate that touch their own state, against the floor: the
// same components' virtual calls from a flat vector, with no engine around them; each frames back to
// back and paced at the app's default frame rate.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "support/bench_engine.h"
#include "support/paced_frames.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kPerObject = 10;

class Ticker : public engine::Component {
 public:
  void Update() override { ++updates_; }
  void LateUpdate() override { sum_ += updates_; }
  long sum() const { return sum_; }

 private:
  long updates_ = 0;
  long sum_ = 0;
};

std::vector<Ticker*> Populate() {
  std::vector<Ticker*> tickers;
  engine::GameObject* parent = nullptr;
  for (int i = 0; i < kObjects; ++i) {
    auto object = engine::GameObject::Create("object", i % 10 == 9 ? parent : nullptr);
    parent = object;
    for (int c = 0; c < kPerObject; ++c) tickers.push_back(object->AddComponent<Ticker>());
  }
  return tickers;
}

void EngineFrame(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  auto& engine = bench::FreshEngine("frame", clock);
  auto tickers = Populate();
  engine.RunFrame();  // the Starts
  bench::Frames(state, [&] {
    clock->Advance(1.0 / 60);
    engine.RunFrame();
  });
  benchmark::DoNotOptimize(tickers.front()->sum());
  state.counters["components"] = static_cast<double>(tickers.size());
}

void VirtualCallFloor(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  bench::FreshEngine("frame", clock);
  auto tickers = Populate();
  bench::Frames(state, [&] {
    for (auto* t : tickers) t->Update();
    for (auto* t : tickers) t->LateUpdate();
  });
  benchmark::DoNotOptimize(tickers.front()->sum());
  state.counters["components"] = static_cast<double>(tickers.size());
}

BENCHMARK(EngineFrame)->Apply(bench::BackToBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrame)->Apply(bench::AtDefaultFps)->Unit(benchmark::kMicrosecond);
BENCHMARK(VirtualCallFloor)->Apply(bench::BackToBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(VirtualCallFloor)->Apply(bench::AtDefaultFps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
