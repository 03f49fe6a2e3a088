// One engine frame (on the manual clock) of 1,000 scene objects whose LuaBehaviours each have an
// "update" hook, against a plain Lua loop calling the same 1,000 Lua functions (each script also
// lists its hook), in the same run and the same Lua state: the figures differ by what the host
// adds, the engine's phases over the 1,000 components, the hooks' protected calls and the
// environment tick, everything a frame does. Both back to back and paced at the app's default
// frame rate.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/lua_bind/lua_binding.h"
#include "engine/object.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/components/LuaComponentTypes.h"
#include "support/bench_engine.h"
#include "support/paced_frames.h"

namespace {

constexpr int kCount = 1000;
// The hook's work: a counter kept in an upvalue. The plain loop calls the listed hooks.
constexpr const char* kScript = "local n = 0 function update() n = n + 1 end hooks[#hooks + 1] = update";

struct Fixture {
  Fixture() {
    bench::FreshEngine("behaviours", clock);
    Runtime::RegisterLuaComponentTypes();
    L = engine::Engine::Get().lua().Open();
    luaL_openlibs(L);
    engine::OpenLuaBinding(L);
    bench::CallChunk(L, bench::CompileChunk(L, "hooks = {}"));
    for (int i = 0; i < kCount; ++i) {
      auto object = engine::GameObject::Create("Scripted" + std::to_string(i));
      object->SetActive(false);
      object->AddComponent<Runtime::LuaBehaviour>()->luaScript = kScript;
      object->SetActive(true);
    }
    plainLoop = bench::CompileChunk(L, "local hooks = hooks for i = 1, #hooks do hooks[i]() end");
    Frame();  // the Starts
  }

  void Frame() {
    clock->Advance(1.0 / 60);
    engine::Engine::Get().RunFrame();
  }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  lua_State* L = nullptr;
  int plainLoop = LUA_NOREF;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BehaviourFrame(benchmark::State& state) {
  auto& fixture = Shared();
  bench::Frames(state, [&] { fixture.Frame(); });
  state.SetItemsProcessed(state.iterations() * kCount);
}

void PlainLuaLoop(benchmark::State& state) {
  auto& fixture = Shared();
  bench::Frames(state, [&] { bench::CallChunk(fixture.L, fixture.plainLoop); });
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BehaviourFrame)->Apply(bench::BackToBack);
BENCHMARK(BehaviourFrame)->Apply(bench::AtDefaultFps);
BENCHMARK(PlainLuaLoop)->Apply(bench::BackToBack);
BENCHMARK(PlainLuaLoop)->Apply(bench::AtDefaultFps);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The scripted objects go while their engine is whole, as the app ends its runs.
  engine::Engine::Reset(engine::EngineOptions{});
}
