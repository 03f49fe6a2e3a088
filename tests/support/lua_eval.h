#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <optional>
#include <string>

#include "engine/lua_call.h"
#include "engine/lua_stack.h"

namespace testsupport {

// Runs a chunk in L; its first result as T (nothing after an error, which fails the test).
template <class T>
std::optional<T> LuaEval(lua_State* L, const std::string& code) {
  if (luaL_loadstring(L, code.c_str()) != LUA_OK) {
    ADD_FAILURE() << lua_tostring(L, -1);
    lua_pop(L, 1);
    return std::nullopt;
  }
  if (auto error = engine::LuaTryCall(L, 0, 1)) {
    ADD_FAILURE() << *error;
    return std::nullopt;
  }
  auto value = engine::LuaTo<T>(L, -1);
  lua_pop(L, 1);
  return value;
}

inline void LuaExec(lua_State* L, const std::string& code) { LuaEval<bool>(L, code + "\nreturn true"); }

// Counts destructor runs, e.g. of the C++ locals of a binding.
struct DestructorProbe {
  explicit DestructorProbe(int& count) : count(count) {}
  ~DestructorProbe() { ++count; }
  int& count;
};

}  // namespace testsupport
