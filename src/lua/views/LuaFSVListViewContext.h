#pragma once

#include <functional>

#include "engine/lua_ref.h"

namespace Runtime {

// What a list view shares with its cells.
struct LuaFSVListViewContext {
  int SelectedIndex = -1;
  std::function<void(int)> OnCellClicked;
  engine::LuaRef LuaListViewInstance;
};

}  // namespace Runtime
