#pragma once

#include <functional>

#include "engine/lua_ref.h"

namespace Runtime {

// What a grid view shares with its cells.
struct LuaFSVGridViewContext {
  int SelectedIndex = -1;
  std::function<void(int)> OnCellClicked;
  engine::LuaRef LuaGridViewInstance;
};

}  // namespace Runtime
