#pragma once

#include <memory>

#include "engine/lua_ref.h"
#include "lua/views/LuaFSVItemData.h"

namespace Runtime {

// What a Lua cell asks of the view that made it; every Lua-driven view answers.
class LuaFSVCellSource {
 public:
  virtual ~LuaFSVCellSource() = default;
  // The view's Lua object, which its cells announce themselves to; empty when none is set.
  virtual const engine::LuaRef& luaViewInstance() const = 0;
  // Tells the view's click callback, when one is set, that the cell of item `index` was clicked.
  virtual void CellClicked(int index) const = 0;
  // The item of `index`; null outside the items.
  virtual std::shared_ptr<LuaFSVItemData> ItemAt(int index) const = 0;
};

}  // namespace Runtime
