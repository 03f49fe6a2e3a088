#pragma once

#include "engine/snap_scroll/grid_view.h"
#include "lua/views/LuaFSVAxisView.h"
#include "lua/views/LuaFSVGridViewContext.h"

namespace Runtime {

// A snapping grid of Lua cells (LuaFSVGridViewCell) in the kit's row groups, its items tables
// from Lua. Scrolls and jumps name items, not rows.
class LuaFSVGridView : public LuaFSVAxisView<engine::snap_scroll::GridView, LuaFSVGridViewContext,
                                             &LuaFSVGridViewContext::LuaGridViewInstance> {};

}  // namespace Runtime
