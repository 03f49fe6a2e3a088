#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/lua_bind/lua_shared_class.h"
#include "engine/lua_ref.h"
#include "engine/object.h"

namespace engine {

// Lua values worked on through their handles, in the engine's Lua state, for logic that holds Lua
// values without using the Lua API itself. Failures throw std::runtime_error with Lua's message.

// Runs `text` as one chunk named `chunkName` in the global environment; its first result (empty for
// nil or none). Throws for a syntax or run error (the latter with its traceback), and when the
// engine has no Lua state.
LuaRef LuaRunChunk(std::string_view text, const char* chunkName);

// Calls `function` with `args`; its first result (empty for nil or none). Throws when the call
// fails (with the traceback) or `function` is empty.
LuaRef LuaCallForResult(const LuaRef& function, std::initializer_list<LuaRef> args = {});

bool LuaIsTable(const LuaRef& value);

// The field `name` of the table `table` when it is a function (read honouring metatables); empty
// when it is not one or `table` is no table.
LuaRef LuaFunctionField(const LuaRef& table, const char* name);

// Sets the field `name` of the table `table` to `object` as Lua sees it (nil when null); nothing
// when `table` is no table.
void LuaSetObjectField(const LuaRef& table, const char* name, Object* object);

// A shared host object (lua_shared.h) of the bound class `cls` as Lua sees it; throws
// std::logic_error when no class is bound.
LuaRef LuaSharedRef(std::shared_ptr<void> object, const std::type_info& type, const LuaClass* cls);

template <class T>
LuaRef LuaSharedRef(const std::shared_ptr<T>& object) {
  return LuaSharedRef(object, typeid(T), LuaSharedClassOf<T>());
}

}  // namespace engine
