#pragma once

#include "lua/views/LuaFSVViewCell.h"

namespace Runtime {

// A list view's cell written in Lua.
class LuaFSVListViewCell : public LuaFSVViewCell {
 public:
  LuaFSVListViewCell() : LuaFSVViewCell("LuaFSVListViewCell") {}
};

}  // namespace Runtime
