/*
 * Makes the list, table and grid adapters known to the type registry under their full names. Each
 * gets the shared list parameters from AddListParams; the table adds its row labels as a field,
 * and the grid adds properties that read and write its gridParams().
 */
#include "lua/views/LuaOSATypes.h"

#include "engine/type_builder.h"
#include "lua/views/LuaOSAGridAdapter.h"
#include "lua/views/LuaOSAListAdapter.h"
#include "lua/views/LuaOSAListParams.h"
#include "lua/views/LuaOSATableAdapter.h"

namespace Runtime {
namespace {

void RegisterOSAAdapters(engine::TypeRegistry& registry) {
  auto list = registry.Register<LuaOSAListAdapter, engine::Component>("Runtime.LuaOSAListAdapter");
  AddListParams(list);
  auto table = registry.Register<LuaOSATableAdapter, engine::Component>("Runtime.LuaOSATableAdapter");
  AddListParams(table).Field("_Indexes", &LuaOSATableAdapter::_Indexes);
  using Grid = LuaOSAGridAdapter;
  auto grid = registry.Register<Grid, engine::Component>("Runtime.LuaOSAGridAdapter");
  // AddListParams returns the builder it was given, so the grid's own properties chain onto the
  // same type.
  AddListParams(grid)
      .Property(
          "cellTemplate", [](const Grid& g) { return g.gridParams().cellTemplate; },
          [](Grid& g, engine::Ref<engine::GameObject> cell) { g.gridParams().cellTemplate = cell; })
      .Property(
          "cellsPerLine", [](const Grid& g) { return g.gridParams().cellsPerLine; },
          [](Grid& g, int count) { g.gridParams().cellsPerLine = count; })
      .Property(
          "cellSpacing", [](const Grid& g) { return g.gridParams().cellSpacing; },
          [](Grid& g, float spacing) { g.gridParams().cellSpacing = spacing; });
}

}  // namespace

void RegisterLuaOSATypes() {
  // A function-local static is initialised once, so the lambda registers the types on the first
  // call and later calls skip it.
  static const bool registered = [] {
    RegisterOSAAdapters(engine::TypeRegistry::Instance());
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
