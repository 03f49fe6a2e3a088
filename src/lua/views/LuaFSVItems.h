#pragma once

#include <memory>
#include <vector>

#include "engine/lua_ref.h"
#include "lua/views/LuaFSVItemData.h"

namespace Runtime {

// The items of a Lua-driven view, in order.
using LuaFSVItems = std::vector<std::shared_ptr<LuaFSVItemData>>;

// Each table wrapped in a new item, in order.
LuaFSVItems WrapLuaItems(const std::vector<engine::LuaRef>& datas);

// The item of `index`; null outside the items.
std::shared_ptr<LuaFSVItemData> LuaItemAt(const LuaFSVItems& items, int index);

}  // namespace Runtime
