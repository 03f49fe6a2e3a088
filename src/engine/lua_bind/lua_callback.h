#pragma once

#include <lua.hpp>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/log.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_call.h"
#include "engine/lua_ref.h"

namespace engine {

template <class V>
struct ValueConvert;

// A Lua function as a typed C++ callback: the argument of a bound function declared as
// std::function<R(A...)> takes a Lua function (or nil: an empty callback) and holds it as a LuaRef,
// the typed handle of LuaFunction with its arguments and result converted through ValueConvert
// (engine objects, host objects, values, lists as well as numbers and texts). A call runs
// protected: an error goes to the error log with its traceback ("Lua callback failed: ...") and
// the caller goes on; a result that is not an R reads as R{}. The handle is released with the last
// copy of the callback, on the main thread.
template <class R, class... A>
class LuaCallback {
 public:
  explicit LuaCallback(LuaRef function) : function_(std::move(function)) {}

  const LuaRef& function() const { return function_; }

  R operator()(A... args) const {
    lua_State* L = function_.state();
    if (!L) return R();
    if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 2)) {
      Log::Error("Lua callback failed: Lua stack overflow");
      return R();
    }
    int top = lua_gettop(L);
    function_.Push(L);
    try {
      (ValueConvert<std::remove_cvref_t<A>>::ToLua(L, args), ...);
    } catch (const std::exception& e) {
      lua_settop(L, top);
      Log::Error(std::string("Lua callback failed: ") + e.what());
      return R();
    }
    constexpr int results = std::is_void_v<R> ? 0 : 1;
    if (!LuaCall(L, static_cast<int>(sizeof...(A)), results, "Lua callback")) return R();
    if constexpr (!std::is_void_v<R>) {
      R result{};
      try {
        result = ValueConvert<std::remove_cvref_t<R>>::FromLua(L, -1);
      } catch (const LuaConvertError&) {
      }
      lua_settop(L, top);
      return result;
    }
  }

 private:
  LuaRef function_;
};

// Back to Lua (a registry slot read by the game), a callback is the Lua function it was made from,
// or a Lua function calling it when it was made in C++ (lua_invoke.h defines it); nil when empty.
template <class R, class... A>
struct ValueConvert<std::function<R(A...)>> {
  static void ToLua(lua_State* L, const std::function<R(A...)>& callback);
  static std::function<R(A...)> FromLua(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (lua_type(L, index) != LUA_TFUNCTION) ThrowLuaExpected(L, index, "function");
    lua_pushvalue(L, index);
    return LuaCallback<R, A...>(LuaRef::Pop(L));
  }
};

}  // namespace engine
