/*
 * Registers the scrolling views and their cells by full name, each with the engine type it derives
 * from. The page view also exposes its scroller, and every cell type goes through RegisterCell,
 * which adds the script field they have in common.
 */
#include "lua/views/LuaViewTypes.h"

#include <string>

#include "engine/snap_scroll/snap_scroll_types.h"
#include "engine/type_builder.h"
#include "lua/views/LuaCardCell.h"
#include "lua/views/LuaFSVGridView.h"
#include "lua/views/LuaFSVGridViewCell.h"
#include "lua/views/LuaFSVListView.h"
#include "lua/views/LuaFSVListViewCell.h"
#include "lua/views/LuaFSVPageView.h"
#include "lua/views/LuaFSVPageViewCell.h"

namespace Runtime {
namespace {

using TextAssetRef = engine::Ref<engine::TextAsset>;

// Registers one cell type with its "luaScript" asset field. If Cell inherits the member,
// &Cell::luaScript has the base class's pointer type, so the cast turns it into a pointer to a
// member of Cell.
template <class Cell, class Base>
void RegisterCell(engine::TypeRegistry& registry, std::string fullName) {
  registry.Register<Cell, Base>(std::move(fullName))
      .Field("luaScript", static_cast<TextAssetRef Cell::*>(&Cell::luaScript));
}

}  // namespace

void RegisterLuaViewTypes() {
  // The static's initialiser runs once, which keeps a repeated call from registering the same
  // names again.
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<LuaFSVListView, engine::snap_scroll::ListView>("Runtime.LuaFSVListView");
    registry.Register<LuaFSVGridView, engine::snap_scroll::GridView>("Runtime.LuaFSVGridView");
    registry.Register<LuaFSVPageView, engine::snap_scroll::ScrollView>("Runtime.LuaFSVPageView")
        .Field("scroller", &LuaFSVPageView::scroller);
    RegisterCell<LuaFSVPageViewCell, engine::snap_scroll::Cell>(registry, "Runtime.LuaFSVPageViewCell");
    RegisterCell<LuaFSVListViewCell, engine::snap_scroll::Cell>(registry, "Runtime.LuaFSVListViewCell");
    RegisterCell<LuaFSVGridViewCell, engine::snap_scroll::Cell>(registry, "Runtime.LuaFSVGridViewCell");
    RegisterCell<LuaCardCell, engine::Component>(registry, "Runtime.LuaCardCell");
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
