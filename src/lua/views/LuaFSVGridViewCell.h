#pragma once

#include "lua/views/LuaFSVViewCell.h"

namespace Runtime {

// A grid view's cell written in Lua, one of a row group's.
class LuaFSVGridViewCell : public LuaFSVViewCell {
 public:
  LuaFSVGridViewCell() : LuaFSVViewCell("LuaFSVGridViewCell") {}
};

}  // namespace Runtime
