// A recycling list of 100,000 items of heights from 50 to 149 (measured from their views as they
// are first shown, as content-sized items are) in a 1000-high viewport: scrolled from the first
// item to the last, 50 units a frame, with the cost of each frame; and a reset of all the items.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/recycle_scroll/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "frame_distribution.h"
#include "support/bench_engine.h"
#include "support/paced_frames.h"

namespace {

constexpr int kItems = 100000;
constexpr float kViewport = 1000;
constexpr double kStep = 50;

class BenchList : public engine::RecyclingList {
 public:
  std::vector<float> heights;
  std::vector<bool> pending;  // the item's size is measured when it is next shown
  long binds = 0;
  int maxViews = 0;

  int liveViews() const { return visibleCount() + pooledCount(); }

 protected:
  std::unique_ptr<engine::ItemViewsHolder> CreateViewsHolder(int itemIndex) override {
    auto holder = std::make_unique<engine::ItemViewsHolder>();
    holder->Init(*params().itemTemplate, *params().content, itemIndex);
    return holder;
  }
  void UpdateViewsHolder(engine::ItemViewsHolder& holder) override {
    ++binds;
    int item = holder.itemIndex();
    holder.root()->transform().sizeDelta.y = heights[item];
    if (pending[item]) {
      holder.MarkForRebuild();
      ScheduleComputeVisibilityTwinPass(true);
    }
    maxViews = std::max(maxViews, liveViews());
  }
  void OnItemSizeChanged(int itemIndex, double, double) override { pending[itemIndex] = false; }
};

struct Scene {
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Engine& engine = bench::FreshEngine("recycle", clock);
  engine::GameObject* view = engine::GameObject::Create("View");
  engine::GameObject* content = engine::GameObject::Create("Content", view);
  BenchList* list = nullptr;

  explicit Scene(bool withScrollRect) {
    view->transform().sizeDelta = {400, kViewport};
    engine::GameObject* item = engine::GameObject::Create("Item");
    item->transform().sizeDelta = {400, 100};
    item->SetActive(false);
    if (withScrollRect) {
      auto* scroll = view->AddComponent<engine::ScrollRect>().get();
      scroll->setHorizontal(false);
      scroll->setInertia(false);
      scroll->setMovementType(engine::MovementType::Unrestricted);
      scroll->setContent(content);
    }
    list = view->AddComponent<BenchList>().get();
    list->params().content = content;
    list->params().itemTemplate = item;
    list->SetViewportExtent(kViewport);
    for (int i = 0; i < kItems; ++i) list->heights.push_back(50 + static_cast<float>((i * 7919) % 100));
    list->pending.assign(kItems, true);
    list->ResetItems(kItems);
    Frame();
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine.RunFrame();
  }
};

void Report(benchmark::State& state, std::vector<double>& frames, const BenchList& list) {
  bench::ReportFrameDistribution(state, frames);
  state.counters["max_live_views"] = list.maxViews;
  state.counters["binds"] = static_cast<double>(list.binds);
}

// Scrolls a fresh scene from the first item to the last (paced: for its frames), kStep a frame,
// `move` taking each frame to the offset given; reports each frame's time.
template <class Move>
void ScrollFirstToLast(benchmark::State& state, bool withScrollRect, Move move) {
  std::vector<double> frames;
  std::unique_ptr<Scene> scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.reset();
    scene = std::make_unique<Scene>(withScrollRect);
    frames.clear();
    state.ResumeTiming();
    BenchList& list = *scene->list;
    bench::ScrollPace pace(state);
    for (double offset = kStep; offset < list.maxScrollOffset() + kStep && pace.Next(frames.size());
         offset += kStep) {
      auto start = std::chrono::steady_clock::now();
      move(*scene, std::min(offset, list.maxScrollOffset()));
      frames.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  Report(state, frames, *scene->list);
  state.counters["last_item_shown"] = scene->list->HolderForItem(kItems - 1) != nullptr;
}

// The kit's own work each frame: the offset set, views recycled and bound, new items measured.
void ScrollKitFirstToLast(benchmark::State& state) {
  ScrollFirstToLast(state, false, [](Scene& scene, double offset) { scene.list->SetScrollOffset(offset); });
}
BENCHMARK(ScrollKitFirstToLast)
    ->Arg(0)
    ->Arg(bench::kDefaultFps)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Whole engine frames: the content moved as a drag moves it, the scroll rect's and the list's late
// updates, and everything else a frame does for this scene.
void ScrollEngineFramesFirstToLast(benchmark::State& state) {
  ScrollFirstToLast(state, true, [](Scene& scene, double offset) {
    scene.content->transform().anchoredPosition.y = static_cast<float>(offset);
    scene.Frame();
  });
}
BENCHMARK(ScrollEngineFramesFirstToLast)
    ->Arg(0)
    ->Arg(bench::kDefaultFps)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// All 100,000 items replaced while the list shows the middle of them.
void ResetItems(benchmark::State& state) {
  Scene scene(false);
  scene.list->SetScrollOffset(scene.list->maxScrollOffset() / 2);
  for (auto _ : state) scene.list->ResetItems(kItems);
  state.counters["live_views"] = scene.list->visibleCount() + scene.list->pooledCount();
  state.counters["children_of_content"] = static_cast<double>(scene.content->children().size());
}
BENCHMARK(ResetItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
