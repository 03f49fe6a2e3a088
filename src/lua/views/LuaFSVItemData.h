#pragma once

#include "engine/lua_ref.h"

namespace Runtime {

// One item of a Lua-driven view: the table Lua gave for it. Cells receive this object.
struct LuaFSVItemData {
  engine::LuaRef luaData;
};

}  // namespace Runtime
