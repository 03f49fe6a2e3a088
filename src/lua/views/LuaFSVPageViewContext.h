#pragma once

#include <functional>

#include "engine/lua_ref.h"

namespace Runtime {

// What a page view shares with its cells.
struct LuaFSVPageViewContext {
  engine::LuaRef LuaPageViewInstance;
  int SelectedIndex = -1;
  std::function<void(int)> OnCellClicked;
};

}  // namespace Runtime
