// One engine frame (on the manual clock) of 1,000 scene objects whose LuaBehaviours each have an
// "update" hook, against a plain Lua loop calling 1,000 Lua functions that do the same work, in
// the same run and the same Lua state. The frame includes everything a frame does: the engine's
// phases over the 1,000 components, the hooks' protected calls and the environment tick.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/lua_bind/lua_binding.h"
#include "engine/lua_call.h"
#include "engine/object.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/components/LuaComponentTypes.h"

namespace {

constexpr int kCount = 1000;
// The hook's work, shared by both sides: a counter kept in an upvalue.
constexpr const char* kScript = "local n = 0 function update() n = n + 1 end";

struct Fixture {
  Fixture() {
    engine::Log::SetEnabled(false);
    auto root = std::filesystem::temp_directory_path() / "cardshell-bench-behaviours";
    std::filesystem::create_directories(root);
    engine::EngineOptions options;
    options.clock = clock;
    options.persistentDir = root / "persistent";
    options.shippedDir = root / "shipped";
    options.resourceDir = root / "resources";
    engine::Engine::Reset(options);
    Runtime::RegisterLuaComponentTypes();
    L = engine::Engine::Get().lua().Open();
    luaL_openlibs(L);
    engine::OpenLuaBinding(L);
    for (int i = 0; i < kCount; ++i) {
      auto object = engine::GameObject::Create("Scripted" + std::to_string(i));
      object->SetActive(false);
      object->AddComponent<Runtime::LuaBehaviour>()->luaScript = kScript;
      object->SetActive(true);
    }
    Run("fns = {} for i = 1, " + std::to_string(kCount) + " do " +
        "  local n = 0 fns[i] = function() n = n + 1 end end");
    plainLoop = Compile("local fns = fns for i = 1, #fns do fns[i]() end");
    Frame();  // the Starts
  }

  int Compile(const std::string& code) {
    if (luaL_loadstring(L, code.c_str()) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
    return luaL_ref(L, LUA_REGISTRYINDEX);
  }
  void Call(int chunk) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
    if (auto error = engine::LuaTryCall(L, 0, 0)) throw std::runtime_error(*error);
  }
  void Run(const std::string& code) { Call(Compile(code)); }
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
  for (auto _ : state) fixture.Frame();
  state.SetItemsProcessed(state.iterations() * kCount);
}

void PlainLuaLoop(benchmark::State& state) {
  auto& fixture = Shared();
  for (auto _ : state) fixture.Call(fixture.plainLoop);
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BehaviourFrame);
BENCHMARK(PlainLuaLoop);

}  // namespace

BENCHMARK_MAIN();
