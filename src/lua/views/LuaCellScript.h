#pragma once

#include "engine/lua_ref.h"
#include "engine/text_asset.h"

namespace Runtime {

// The Lua side of a cell's set-up: the class table the cell script returns, its "new", and the
// view object's "addNode". Each step's failure throws std::runtime_error naming the step.
class LuaCellScript {
 public:
  // Runs the (protected or plain) script as the chunk "chunk" and calls its class's "new"; when
  // `viewInstance` is set, calls its "addNode" with it and the new object. Returns the object.
  static engine::LuaRef NewInstance(const engine::TextAsset* script, const engine::LuaRef& viewInstance);
};

}  // namespace Runtime
