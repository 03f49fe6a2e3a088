#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/log.h"
#include "engine/lua_bind/lua_callback.h"
#include "engine/lua_bind/lua_containers.h"
#include "engine/lua_bind/lua_handles.h"
#include "engine/lua_bind/lua_ref_convert.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/lua_ref.h"
#include "engine/value_convert.h"

namespace Runtime {

// The function `name` of the Lua table `self`; empty when `self` is empty or not a table, has no
// such function, or reading it raised an error (logged).
engine::LuaRef LuaMethodOf(const engine::LuaRef& self, const char* name);

// Calls the function `name` of the Lua table `self` as a method, (self, args...), fetched by name
// at each call so that Lua may add or replace it at any time. Nothing happens when there is no
// such function (LuaMethodOf). An error in the call is logged with its traceback and the caller
// goes on (a result then reads as R{}). Returns whether the function was there (void) or its
// result.
template <class R = void, class... A>
std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> CallLuaMethod(const engine::LuaRef& self,
                                                                            const char* name,
                                                                            const A&... args) {
  engine::LuaRef function = LuaMethodOf(self, name);
  engine::LuaCallback<R, engine::LuaRef, A...> call(function);
  if constexpr (std::is_void_v<R>) {
    if (!function) return false;
    call(self, args...);
    return true;
  } else {
    if (!function) return std::nullopt;
    return call(self, args...);
  }
}

}  // namespace Runtime
