// One engine frame (on the manual clock) of 1,000 scene objects whose LuaBehaviours each have an
// "update" hook, against a plain Lua loop calling the same 1,000 Lua functions (each script also
// lists its hook), in the same run and the same Lua state: the figures differ by what the host
// adds, the engine's phases over the 1,000 components, the hooks' protected calls and the
// environment tick, everything a frame does.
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
// The hook's work: a counter kept in an upvalue. The plain loop calls the listed hooks.
constexpr const char* kScript = "local n = 0 function update() n = n + 1 end hooks[#hooks + 1] = update";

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
    Run("hooks = {}");
    for (int i = 0; i < kCount; ++i) {
      auto object = engine::GameObject::Create("Scripted" + std::to_string(i));
      object->SetActive(false);
      object->AddComponent<Runtime::LuaBehaviour>()->luaScript = kScript;
      object->SetActive(true);
    }
    plainLoop = Compile("local hooks = hooks for i = 1, #hooks do hooks[i]() end");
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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The scripted objects go while their engine is whole, as the app ends its runs.
  engine::Engine::Reset(engine::EngineOptions{});
}
