#pragma once

#include "engine/lua_ref.h"
#include "engine/recycle_scroll/views_holder.h"
#include "lua/views/LuaHolderHandle.h"

namespace Runtime {

// A recycling view's holder whose events go to a Lua table, `luaItemWarpper`, that Lua assigns
// (typically while filling the holder): its "onMarkForRebuild", "onClear" and "onBeforeDestroy"
// get the table as their only argument, each skipped while the table or the function is missing.
class LuaItemViewsHolder : public engine::ItemViewsHolder {
 public:
  engine::LuaRef luaItemWarpper;

  // After the kit's own marking.
  void MarkForRebuild() override;
  void OnBeforeDestroy() override;
  // The holder is about to be recycled or disabled: called after the kit's own handling.
  void OnClear();

 private:
  void Notify(const char* name) const;
};

// A list item's holder (the list's item template, or the one its delegate chose).
class LuaListItemViewsHolder : public LuaItemViewsHolder, public LuaHandled<LuaListItemViewsHolder> {};

// A grid cell's holder (a copy of the grid's cell template).
class LuaGridItemViewsHolder : public LuaItemViewsHolder, public LuaHandled<LuaGridItemViewsHolder> {};

}  // namespace Runtime
