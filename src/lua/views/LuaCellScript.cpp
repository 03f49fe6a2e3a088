#include "lua/views/LuaCellScript.h"

#include <lua.hpp>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/lua_call.h"
#include "lua/host/ScriptReader.h"

namespace Runtime {
namespace {

lua_State* EngineLua() {
  lua_State* L = engine::Engine::Get().lua().get();
  if (!L) throw std::runtime_error("a Lua cell needs the Lua environment");
  return L;
}

void Call(lua_State* L, int nargs, int nresults) {
  if (auto error = engine::LuaTryCall(L, nargs, nresults)) throw std::runtime_error(*error);
}

// Leaves the class's "new" on the stack.
void PushClassNew(lua_State* L, const engine::TextAsset* script) {
  if (!script) throw std::runtime_error("the cell has no script");
  std::string text = ReadScriptText(ViewOf(script->bytes()), UnsignedScriptForm::DecryptOnly);
  if (luaL_loadbuffer(L, text.data(), text.size(), "chunk") != LUA_OK) {
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    throw std::runtime_error(error);
  }
  Call(L, 0, 1);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    throw std::runtime_error("the cell script returned no class table");
  }
  lua_getfield(L, -1, "new");
  lua_remove(L, -2);  // the class table is not kept
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    throw std::runtime_error("the cell class has no \"new\"");
  }
}

void AddNode(lua_State* L, const engine::LuaRef& viewInstance, const engine::LuaRef& instance) {
  viewInstance.Push(L);
  lua_getfield(L, -1, "addNode");
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 2);
    throw std::runtime_error("the view object has no \"addNode\"");
  }
  lua_insert(L, -2);
  instance.Push(L);
  Call(L, 2, 0);
}

}  // namespace

engine::LuaRef LuaCellScript::NewInstance(const engine::TextAsset* script,
                                          const engine::LuaRef& viewInstance) {
  lua_State* L = EngineLua();
  PushClassNew(L, script);
  Call(L, 0, 1);
  auto instance = engine::LuaRef::Pop(L);
  if (!instance) throw std::runtime_error("the cell class's \"new\" returned nothing");
  if (viewInstance) AddNode(L, viewInstance, instance);
  return instance;
}

engine::LuaRef LuaCellScript::Function(const engine::LuaRef& instance, const char* name) {
  lua_State* L = instance.state();
  if (!L || !instance.Push(L)) return {};
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return {};
  }
  lua_getfield(L, -1, name);
  lua_remove(L, -2);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return {};
  }
  return engine::LuaRef::Pop(L);
}

void LuaCellScript::SetCell(const engine::LuaRef& instance, engine::Object* cell) {
  lua_State* L = instance.state();
  if (!L || !instance.Push(L)) return;
  if (lua_istable(L, -1)) {
    engine::LuaPushObject(L, cell);
    lua_setfield(L, -2, "cell");
  }
  lua_pop(L, 1);
}

engine::LuaRef LuaCellScript::ItemHandle(const std::shared_ptr<LuaFSVItemData>& item) {
  lua_State* L = EngineLua();
  engine::ValueConvert<std::shared_ptr<LuaFSVItemData>>::ToLua(L, item);
  return engine::LuaRef::Pop(L);
}

}  // namespace Runtime
