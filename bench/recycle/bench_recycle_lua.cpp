// The Lua-driven recycling list as a game uses it: 100,000 items given from Lua as tables, a Lua
// delegate whose "osaListUpdateViewsHolder" sizes each view from its item (heights 50 to 149,
// measured as the items are first shown), in a 1000-high viewport. Whole engine frames scrolled
// from the first item to the last, 50 units a frame; the delegate's calls against the items that
// came into view; the live views; the heap the items take beside the Lua tables themselves, and
// what scrolling through all of them adds; and a reset of the 100,000 items from Lua.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/lua_bind/lua_binding.h"
#include "frame_distribution.h"
#include "lua/binding/LuaHostBindings.h"
#include "lua/host/LuaEngine.h"
#include "lua/views/LuaOSAListAdapter.h"
#include "support/bench_engine.h"
#include "support/paced_frames.h"

namespace {

constexpr int kItems = 100000;
constexpr double kStep = 50;

// The view, its scroll rect and adapter, and the delegate; `datas(n)` makes n item tables.
constexpr const char* kSetUp = R"(
  local GameObject = engine.GameObject
  local view = GameObject.Create("View")
  view.transform.sizeDelta = engine.Vector2.new(400, 1000)
  local content = GameObject.Create("Content", view)
  local scroll = view:AddComponent("engine.ScrollRect")
  scroll.content = content
  scroll.horizontal = false
  scroll.inertia = false
  scroll.movementType = 0 -- unrestricted: the benchmark moves the content itself
  local item = GameObject.Create("Item")
  item.transform.sizeDelta = engine.Vector2.new(400, 100)
  item:SetActive(false)
  list = view:AddComponent("Runtime.LuaOSAListAdapter")
  list.itemTemplate = item
  list.content = content
  list.defaultItemSize = 100
  updates, updated = 0, {}
  list:SetLuaDelegate({osaListUpdateViewsHolder = function(_, holder, data)
    updates = updates + 1
    updated[data.i] = true
    holder.root.transform.sizeDelta = engine.Vector2.new(400, data.h)
  end})
  function datas(n)
    local t = {}
    for i = 1, n do t[i] = {i = i, h = 50 + ((i - 1) * 7919) % 100, name = "item " .. i} end
    return t
  end
)";

// The heap's bytes in use (after a full Lua collection, what is alive): resident memory would also
// count what the allocator keeps after garbage is freed.
long InUseKiB() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

struct Scene {
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  lua_State* L = nullptr;
  Runtime::LuaOSAListAdapter* list = nullptr;
  long tablesKiB = 0, itemsKiB = 0;

  Scene() {
    bench::FreshEngine("recycle-lua", clock);
    Runtime::RegisterLuaHostBindings();
    Runtime::LuaEngine::Reset();
    Runtime::LuaEngine::InitLuaEnv();
    L = Runtime::LuaEngine::LuaEnv();
    Run(kSetUp);
    list = engine::Engine::Get().world().Find("View")->GetComponent<Runtime::LuaOSAListAdapter>().get();
    Frame();  // the adapter starts
    // The benchmark's own record of the items bound, sized beforehand: not counted below.
    Run("for i = 1, " + std::to_string(kItems) + " do updated[i] = false end");
    Collect();
    long before = InUseKiB();
    Run("items = datas(" + std::to_string(kItems) + ")");
    Collect();
    long withTables = InUseKiB();
    Run("list:ResetItems(items)");
    Frame();
    Collect();
    tablesKiB = withTables - before;
    itemsKiB = InUseKiB() - withTables;
  }
  ~Scene() { Runtime::LuaEngine::Reset(); }

  void Run(const std::string& code) { bench::CallChunk(L, bench::CompileChunk(L, code)); }
  void Collect() { Run("collectgarbage() collectgarbage()"); }
  double Number(const std::string& expression) {
    Run("_G.__result = " + expression);
    lua_getglobal(L, "__result");
    double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine::Engine::Get().RunFrame();
  }
  int LiveViews() const { return list->visibleCount() + list->pooledCount(); }
};

// Whole engine frames from the first item to the last (paced at the argument's frame rate: for a few
// seconds from the first): the content moved as a drag moves it, then the frame (the list's late
// update recycles and binds through the Lua delegate).
void LuaListScrollFirstToLast(benchmark::State& state) {
  std::vector<double> frames;
  std::unique_ptr<Scene> scene;
  int maxViews = 0;
  long scrolledKiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.reset();
    scene = std::make_unique<Scene>();
    frames.clear();
    maxViews = 0;
    long before = InUseKiB();
    state.ResumeTiming();
    auto& list = *scene->list;
    auto* content = list.params().content.get();
    bench::ScrollPace pace(state);
    for (double offset = kStep; offset < list.maxScrollOffset() + kStep && pace.Next(frames.size());
         offset += kStep) {
      auto start = std::chrono::steady_clock::now();
      content->transform().anchoredPosition.y = static_cast<float>(std::min(offset, list.maxScrollOffset()));
      scene->Frame();
      frames.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      maxViews = std::max(maxViews, scene->LiveViews());
    }
    state.PauseTiming();
    scene->Collect();
    scrolledKiB = InUseKiB() - before;
    state.ResumeTiming();
  }
  bench::ReportFrameDistribution(state, frames);
  state.counters["max_live_views"] = maxViews;
  state.counters["updates"] = scene->Number("updates");
  state.counters["items_updated"] = scene->Number(
      "(function() local n = 0 for _, v in ipairs(updated) do n = n + (v and 1 or 0) end return n end)()");
  state.counters["tables_bytes_per_item"] = static_cast<double>(scene->tablesKiB) * 1024 / kItems;
  state.counters["adapter_bytes_per_item"] = static_cast<double>(scene->itemsKiB) * 1024 / kItems;
  state.counters["scroll_growth_kib"] = static_cast<double>(scrolledKiB);
}
BENCHMARK(LuaListScrollFirstToLast)
    ->Arg(0)
    ->Arg(bench::kDefaultFps)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// All 100,000 items replaced from Lua (fresh tables wrapped into new models) while the list shows
// the middle of them.
void LuaListResetItems(benchmark::State& state) {
  Scene scene;
  scene.list->params().content->transform().anchoredPosition.y =
      static_cast<float>(scene.list->maxScrollOffset() / 2);
  scene.Frame();
  const int reset = bench::CompileChunk(scene.L, "list:ResetItems(items)");
  for (auto _ : state) {
    state.PauseTiming();
    scene.Run("items = datas(" + std::to_string(kItems) + ")");
    state.ResumeTiming();
    bench::CallChunk(scene.L, reset);
  }
  state.counters["live_views"] = scene.LiveViews();
  state.counters["children_of_content"] =
      static_cast<double>(scene.list->params().content->children().size());
}
BENCHMARK(LuaListResetItems)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
