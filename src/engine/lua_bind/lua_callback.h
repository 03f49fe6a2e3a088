#pragma once

#include <lua.hpp>

#include <functional>
#include <string>
#include <utility>

#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_function.h"
#include "engine/lua_ref.h"

namespace engine {

template <class V>
struct ValueConvert;

// A Lua function as a typed C++ callback: the argument of a bound function declared as
// std::function<R(A...)> takes a Lua function (or nil: an empty callback) and holds it through a
// LuaFunction<R(A...)>, so a call runs it protected, an error goes to the error log with its
// traceback ("Lua callback failed: ...") and the caller goes on; a result that is not an R reads
// as R{}. The handle is released with the last copy of the callback (on the main thread).
template <class R, class... A>
struct ValueConvert<std::function<R(A...)>> {
  using Callback = std::function<R(A...)>;
  static Callback FromLua(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (lua_type(L, index) != LUA_TFUNCTION) ThrowLuaExpected(L, index, "function");
    lua_pushvalue(L, index);
    LuaFunction<R(A...)> function(LuaRef::Pop(L), "Lua callback");
    return [function = std::move(function)](A... args) -> R {
      if constexpr (std::is_void_v<R>) {
        function(std::forward<A>(args)...);
      } else {
        return function(std::forward<A>(args)...).value_or(R{});
      }
    };
  }
};

}  // namespace engine
