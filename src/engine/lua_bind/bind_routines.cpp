// engine.Coroutine: the handle of a routine a bound function started (lua_routine.h).
#include <memory>

#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_routine.h"
#include "engine/routine_host.h"

namespace engine {
namespace {

RoutineHost& Host() {
  static auto* host = new RoutineHost();  // never destroyed: routines outlive every call into Lua
  return *host;
}

}  // namespace

void ValueConvert<Routine>::ToLua(lua_State* L, Routine& routine) {
  auto handle = std::make_shared<RoutineHandle>(Host().StartCoroutine(std::move(routine)));
  ValueConvert<std::shared_ptr<RoutineHandle>>::ToLua(L, handle);
}

void BindRoutines() {
  BindLuaShared<RoutineHandle>("engine.Coroutine");
  LuaClassBuilder<void>("engine.Coroutine").Accessor("IsDone", [](const RoutineHandle& handle) {
    return handle.IsDone();
  });
}

}  // namespace engine
