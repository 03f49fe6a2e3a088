/*
 * Ties a Lua cell to a component's life; onDestroy runs before Release drops the instance it
 * needs.
 */
#include "lua/views/LuaCardCell.h"

namespace Runtime {

void LuaCardCell::Initialize() {
  lua_.Initialize(luaScript.get(), {}, this, "LuaCardCell \"" + gameObject()->name() + "\"");
}

void LuaCardCell::OnDestroy() {
  lua_.OnDestroy();
  lua_.Release();
}

}  // namespace Runtime
