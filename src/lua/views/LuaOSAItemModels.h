#pragma once

#include "engine/lua_ref.h"

namespace Runtime {

// One item of a Lua-driven recycling list: the table Lua gave for it, and whether its views must
// be measured when it is next shown (set until the kit measures it at another size, and again for
// every item after the scroll view's own size changes).
struct LuaListItemModel {
  engine::LuaRef luaData;
  bool HasPendingVisualSizeChange = true;
};

// One cell of a Lua-driven recycling grid: the table Lua gave for it (cells are all of one size).
struct LuaGridItemModel {
  engine::LuaRef luaData;
};

}  // namespace Runtime
