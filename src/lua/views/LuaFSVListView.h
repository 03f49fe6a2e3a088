#pragma once

#include "engine/snap_scroll/list_view.h"
#include "lua/views/LuaFSVAxisView.h"
#include "lua/views/LuaFSVListViewContext.h"

namespace Runtime {

// A snapping list of Lua cells (LuaFSVListViewCell) of one size, its items tables from Lua.
class LuaFSVListView : public LuaFSVAxisView<engine::snap_scroll::ListView, LuaFSVListViewContext,
                                             &LuaFSVListViewContext::LuaListViewInstance> {
 public:
  int SelectedIndex() const { return context().SelectedIndex; }
};

}  // namespace Runtime
