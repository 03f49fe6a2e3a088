#pragma once

#include <memory>
#include <string>

#include "engine/lua_ref.h"
#include "engine/object.h"
#include "engine/text_asset.h"
#include "lua/views/LuaFSVItemData.h"

namespace Runtime {

// The Lua side of a cell's set-up: the class table the cell script returns, its "new", and the
// view object's "addNode". Each step's failure throws std::runtime_error naming the step.
class LuaCellScript {
 public:
  // Runs the (protected or plain) script as the chunk "chunk" and calls its class's "new"; when
  // `viewInstance` is set, calls its "addNode" with it and the new object. Returns the object.
  static engine::LuaRef NewInstance(const engine::TextAsset* script, const engine::LuaRef& viewInstance);
  // The function `name` of `instance`; empty when it has none.
  static engine::LuaRef Function(const engine::LuaRef& instance, const char* name);
  // Sets the field "cell" of `instance` to `cell`.
  static void SetCell(const engine::LuaRef& instance, engine::Object* cell);
  // The item data as Lua sees it.
  static engine::LuaRef ItemHandle(const std::shared_ptr<LuaFSVItemData>& item);
};

}  // namespace Runtime
