#pragma once

#include <lua.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/log.h"
#include "engine/lua_call.h"
#include "engine/lua_ref.h"
#include "engine/lua_stack.h"

namespace engine {

template <class Signature>
class LuaFunction;

// A Lua function held from C++ and called as a typed callback through the protected-call helper:
// an error is logged with its traceback under the handle's name. Harmless when empty or after its
// state closed (the call does nothing). Released like any LuaRef.
template <class R, class... Args>
class LuaFunction<R(Args...)> {
 public:
  // What a call gives: for void, whether it ran without error; else the result, or nothing after
  // an error or when the result is not an R.
  using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

  LuaFunction() = default;
  explicit LuaFunction(LuaRef function, std::string name = "Lua function")
      : function_(std::move(function)), name_(std::move(name)) {}

  explicit operator bool() const { return static_cast<bool>(function_); }
  const LuaRef& ref() const { return function_; }

  Result operator()(Args... args) const {
    lua_State* L = function_.state();
    if (!L) return Result{};
    // The traceback handler, the function and its arguments; raising here would be unprotected.
    if (!lua_checkstack(L, static_cast<int>(sizeof...(Args)) + 2)) {
      Log::Error(name_ + " failed: Lua stack overflow");
      return Result{};
    }
    // The handler first, so that the call moves nothing on the stack.
    int handler = lua_gettop(L) + 1;
    LuaPushTraceback(L);
    function_.PushLive(L);
    (LuaPush(L, args), ...);
    constexpr int results = std::is_void_v<R> ? 0 : 1;
    if (!LuaCallAbove(L, handler, static_cast<int>(sizeof...(Args)), results, name_)) return Result{};
    if constexpr (std::is_void_v<R>) {
      return true;
    } else {
      auto result = LuaTo<R>(L, -1);
      lua_pop(L, 1);
      return result;
    }
  }

 private:
  LuaRef function_;
  std::string name_;
};

}  // namespace engine
