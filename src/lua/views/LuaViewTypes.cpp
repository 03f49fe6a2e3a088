#include "lua/views/LuaViewTypes.h"

#include "engine/snap_scroll/snap_scroll_types.h"
#include "engine/type_builder.h"
#include "lua/views/LuaFSVListView.h"
#include "lua/views/LuaFSVListViewCell.h"

namespace Runtime {

void RegisterLuaViewTypes() {
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<LuaFSVListView, engine::snap_scroll::ListView>("Runtime.LuaFSVListView");
    registry.Register<LuaFSVListViewCell, engine::snap_scroll::Cell>("Runtime.LuaFSVListViewCell")
        .Field("luaScript", &LuaFSVListViewCell::luaScript);
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
