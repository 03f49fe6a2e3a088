#pragma once

#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

#include "engine/lua_bind/lua_class.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/routine.h"

namespace engine {

// A wait instruction as Lua holds it (`engine.WaitForSeconds(1)`, `engine.WaitUntil(f)`): what a
// Lua routine yields to wait for something other than the next frame. `start` makes the task the
// yielding routine awaits; an error that ends the task ends the routine too.
struct LuaWait {
  std::function<Task<>()> start;
};

// Pushes a wait instruction as an instance of `cls` (its constructor's class).
void LuaPushWait(lua_State* L, LuaWait wait, const LuaClass& cls);

// Lets host objects of type T that Lua holds (lua_shared.h) be yielded as waits too: a web request,
// a load request. `start` makes the task that waits on one.
void RegisterLuaWaitable(const std::type_info& type,
                         std::function<Task<>(const std::shared_ptr<void>&)> start);
template <class T>
void RegisterLuaWaitable(std::function<Task<>(const std::shared_ptr<T>&)> start) {
  RegisterLuaWaitable(typeid(T), [start = std::move(start)](const std::shared_ptr<void>& object) {
    return start(std::static_pointer_cast<T>(object));
  });
}

// The wait of the value at `index` that a routine yielded: a wait instruction's, or a registered
// waitable's; nothing for any other value.
std::optional<Task<>> LuaYieldedWait(lua_State* L, int index);

// Waits until `done` holds, checked once on each later frame. An exception from `done` ends the
// task with it.
Task<> WaitUntilHolds(std::function<bool()> done);

}  // namespace engine
