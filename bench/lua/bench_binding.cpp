// A bound host method called from Lua (`counter:Add(i)`: the method found through the object's
// class, the object checked through its weak handle, the argument converted) against a plain
// lua_CFunction doing the same work on the same counter (`add(i)`), 1,000 calls per iteration
// from a Lua loop, in the same run. A third case calls the bound method through a local
// (`add(counter, i)`), without the lookup.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "engine/lua_bind/lua_binding.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/object.h"
#include "engine/type_builder.h"
#include "support/bench_engine.h"

namespace {

class Counter : public engine::Component {
 public:
  void Add(std::int64_t value) { total_ += value; }
  std::int64_t total() const { return total_; }

 private:
  std::int64_t total_ = 0;
};

int PlainAdd(lua_State* L) {
  static_cast<Counter*>(lua_touserdata(L, lua_upvalueindex(1)))->Add(luaL_checkinteger(L, 1));
  return 0;
}

struct Fixture {
  Fixture() {
    bench::FreshEngine("binding", std::make_shared<engine::ManualClock>());
    engine::TypeRegistry::Instance().Register<Counter, engine::Component>("bench.Counter");
    engine::LuaClassBuilder<Counter>().Method("Add", &Counter::Add);
    L = engine::Engine::Get().lua().Open();
    luaL_openlibs(L);
    engine::OpenLuaBinding(L);
    counter = engine::GameObject::Create("bench")->AddComponent<Counter>();
    lua_pushlightuserdata(L, counter);
    lua_pushcclosure(L, PlainAdd, 1);
    lua_setglobal(L, "add");
    bench::CallChunk(
        L, bench::CompileChunk(L, "counter = engine.GameObject.Find('bench'):GetComponent('bench.Counter')"));
  }

  lua_State* L;
  Counter* counter;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Loop(benchmark::State& state, const char* code) {
  auto& fixture = Shared();
  int chunk = bench::CompileChunk(fixture.L, code);
  for (auto _ : state) bench::CallChunk(fixture.L, chunk);
  benchmark::DoNotOptimize(fixture.counter->total());
  state.SetItemsProcessed(state.iterations() * 1000);
}

void PlainCFunction(benchmark::State& state) { Loop(state, "local add = add for i = 1, 1000 do add(i) end"); }
void BoundMethod(benchmark::State& state) {
  Loop(state, "local counter = counter for i = 1, 1000 do counter:Add(i) end");
}
void BoundMethodLocal(benchmark::State& state) {
  Loop(state, "local counter = counter local add = counter.Add for i = 1, 1000 do add(counter, i) end");
}

BENCHMARK(PlainCFunction);
BENCHMARK(BoundMethod);
BENCHMARK(BoundMethodLocal);

}  // namespace

BENCHMARK_MAIN();
