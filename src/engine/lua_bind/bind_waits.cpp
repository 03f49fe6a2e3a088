// The wait instructions a Lua routine yields: `coroutine.yield(engine.WaitForSeconds(1))`. Each
// class is called as its constructor (`engine.WaitUntil(f)`, or `.new`). Yielding nothing still
// waits for the next frame and a number for that many game seconds (LuaRoutine).
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_wait.h"
#include "engine/lua_call.h"
#include "engine/lua_ref.h"

namespace engine {
namespace {

Task<> Seconds(double seconds) { co_await WaitForSeconds(seconds); }

Task<> EndOfFrameTask() { co_await EndOfFrame(); }

// Real seconds from the start of the wait, whatever the time scale.
Task<> RealSeconds(double seconds) {
  double until = Engine::Get().time().realtimeSinceStartup() + seconds;
  // Named: g++ 12 mishandles a closure made inside a co_await expression.
  auto reached = WaitUntilHolds([until] { return Engine::Get().time().realtimeSinceStartup() >= until; });
  co_await std::move(reached);
}

// The predicate's truth; its error ends the wait, and so the routine, with its traceback.
bool Holds(const LuaRef& predicate) {
  lua_State* L = predicate.state();
  if (!L) throw std::runtime_error("the wait's predicate is gone with its Lua state");
  predicate.Push(L);
  if (auto error = LuaTryCall(L, 0, 1)) throw std::runtime_error(*error);
  bool holds = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return holds;
}

// A wait with the class it is shown through.
struct ClassedWait {
  LuaWait wait;
  const LuaClass* cls;
};

// A Lua function given to a wait.
struct Predicate {
  LuaRef function;
};

}  // namespace

template <>
struct ValueConvert<ClassedWait> {
  static void ToLua(lua_State* L, const ClassedWait& wait) { LuaPushWait(L, wait.wait, *wait.cls); }
};

template <>
struct ValueConvert<Predicate> {
  static Predicate FromLua(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TFUNCTION) ThrowLuaExpected(L, index, "function");
    lua_pushvalue(L, index);
    return {LuaRef::Pop(L)};
  }
};

namespace {

template <class... A>
void Constructor(const std::string& name, LuaWait (*make)(A...)) {
  LuaClassBuilder<void> builder("engine." + name);
  const LuaClass* cls = &builder.cls();
  builder.Static("new", [cls, make](A... args) { return ClassedWait{make(args...), cls}; });
}

// `wanted` true: WaitUntil; false: WaitWhile.
LuaWait PredicateWait(const Predicate& predicate, bool wanted) {
  return {[function = predicate.function, wanted] {
    return WaitUntilHolds([function, wanted] { return Holds(function) == wanted; });
  }};
}

}  // namespace

void BindWaits() {
  Constructor(
      "WaitForSeconds", +[](double seconds) { return LuaWait{[seconds] { return Seconds(seconds); }}; });
  Constructor(
      "WaitForSecondsRealtime",
      +[](double seconds) { return LuaWait{[seconds] { return RealSeconds(seconds); }}; });
  Constructor(
      "WaitForEndOfFrame", +[] { return LuaWait{EndOfFrameTask}; });
  Constructor(
      "WaitUntil", +[](Predicate predicate) { return PredicateWait(predicate, true); });
  Constructor(
      "WaitWhile", +[](Predicate predicate) { return PredicateWait(predicate, false); });
}

}  // namespace engine
