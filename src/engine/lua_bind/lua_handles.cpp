/*
 * Lets C++ code run Lua chunks, call functions and reach table fields through LuaRef handles. An
 * operation pushes its operands, runs through Call where Lua code may execute, and pops the result
 * into a new handle. Chunks and shared objects use the engine's state, the rest the state of the
 * handle passed in.
 */
#include "engine/lua_bind/lua_handles.h"

#include <lua.hpp>

#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/lua_call.h"

namespace engine {
namespace {

lua_State* EngineLua() {
  lua_State* L = Engine::Get().lua().get();
  if (!L) throw std::runtime_error("no Lua environment");
  return L;
}

// Calls the function below its `nargs` arguments; leaves `nresults` results.
void Call(lua_State* L, int nargs, int nresults) {
  if (auto error = LuaTryCall(L, nargs, nresults)) throw std::runtime_error(*error);
}

void EnsureStack(lua_State* L, int slots) {
  // lua_checkstack reports failure by its result, unlike luaL_checkstack, which raises a Lua
  // error.
  if (!lua_checkstack(L, slots)) throw std::runtime_error("Lua stack overflow");
}

// Pushes the value when it is a table; false (nothing pushed) otherwise.
bool PushTable(lua_State* L, const LuaRef& value) {
  if (!L) return false;
  // Enough for the longest user, LuaSetObjectField: function, table, name and object.
  EnsureStack(L, 4);
  value.Push(L);
  if (lua_istable(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

// A table's field read and written through a protected call: a metamethod may raise.
int GetField(lua_State* L) {
  // Runs in its own stack frame with the table at 1 and the key on top, which the value replaces.
  lua_gettable(L, 1);
  return 1;
}

int SetField(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

}  // namespace

LuaRef LuaRunChunk(std::string_view text, const char* chunkName) {
  lua_State* L = EngineLua();
  if (luaL_loadbuffer(L, text.data(), text.size(), chunkName) != LUA_OK) {
    // Copied before the pop, since Lua may collect the string once it is off the stack.
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    throw std::runtime_error(error);
  }
  Call(L, 0, 1);
  return LuaRef::Pop(L);
}

LuaRef LuaCallForResult(const LuaRef& function, std::initializer_list<LuaRef> args) {
  lua_State* L = function.state();
  if (!L) throw std::runtime_error("no function to call");
  // One slot more than the arguments, for the function: two arguments need three.
  EnsureStack(L, static_cast<int>(args.size()) + 1);
  function.PushLive(L);
  for (const LuaRef& arg : args) arg.Push(L);
  Call(L, static_cast<int>(args.size()), 1);
  return LuaRef::Pop(L);
}

bool LuaIsTable(const LuaRef& value) {
  lua_State* L = value.state();
  if (!PushTable(L, value)) return false;
  lua_pop(L, 1);
  return true;
}

LuaRef LuaFunctionField(const LuaRef& table, const char* name) {
  lua_State* L = table.state();
  if (!PushTable(L, table)) return {};
  lua_pushcfunction(L, GetField);
  // Moves GetField below the table already pushed, so that table and name become its two
  // arguments.
  lua_insert(L, -2);
  lua_pushstring(L, name);
  Call(L, 2, 1);
  // A table callable through __call is not a function here and gives an empty handle too.
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return {};
  }
  return LuaRef::Pop(L);
}

void LuaSetObjectField(const LuaRef& table, const char* name, Object* object) {
  lua_State* L = table.state();
  if (!PushTable(L, table)) return;
  lua_pushcfunction(L, SetField);
  lua_insert(L, -2);
  lua_pushstring(L, name);
  LuaPushObject(L, object);
  Call(L, 3, 0);
}

LuaRef LuaSharedRef(std::shared_ptr<void> object, const std::type_info& type, const LuaClass* cls) {
  if (!cls) throw std::logic_error(std::string("no class is bound for ") + type.name());
  lua_State* L = EngineLua();
  LuaPushShared(L, std::move(object), type, *cls);
  return LuaRef::Pop(L);
}

}  // namespace engine
