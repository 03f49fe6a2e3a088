/*
 * Builds the Lua object behind a cell. The script text is read and run as a chunk that must return
 * a class table, whose "new" is then called without arguments; given a view object, its "addNode"
 * receives the result. A missing piece throws before the next step can use it.
 */
#include "lua/views/LuaCellScript.h"

#include <stdexcept>
#include <string>

#include "engine/lua_bind/lua_handles.h"
#include "lua/host/ScriptReader.h"

namespace Runtime {
namespace {

// The class's "new"; the class table itself is not kept.
engine::LuaRef ClassNew(const engine::TextAsset* script) {
  if (!script) throw std::runtime_error("the cell has no script");
  std::string text = ReadScriptText(ViewOf(script->bytes()), UnsignedScriptForm::DecryptOnly);
  engine::LuaRef cls = engine::LuaRunChunk(text, "chunk");
  if (!engine::LuaIsTable(cls)) throw std::runtime_error("the cell script returned no class table");
  // Looked up here so that a class without "new" fails with its own message, not inside the later
  // call.
  engine::LuaRef create = engine::LuaFunctionField(cls, "new");
  if (!create) throw std::runtime_error("the cell class has no \"new\"");
  return create;
}

void AddNode(const engine::LuaRef& viewInstance, const engine::LuaRef& instance) {
  engine::LuaRef addNode = engine::LuaFunctionField(viewInstance, "addNode");
  if (!addNode) throw std::runtime_error("the view object has no \"addNode\"");
  // The view object is passed explicitly as self, as Lua's colon call would do.
  engine::LuaCallForResult(addNode, {viewInstance, instance});
}

}  // namespace

engine::LuaRef LuaCellScript::NewInstance(const engine::TextAsset* script,
                                          const engine::LuaRef& viewInstance) {
  auto instance = engine::LuaCallForResult(ClassNew(script));
  if (!instance) throw std::runtime_error("the cell class's \"new\" returned nothing");
  if (viewInstance) AddNode(viewInstance, instance);
  return instance;
}

}  // namespace Runtime
