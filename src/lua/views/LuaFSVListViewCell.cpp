/*
 * Connects a list's cell to its Lua object: set-up passes on the list's Lua object, updates fetch
 * the item by index, and a click calls the list's callback with the cell's index. Each finds the
 * list anew through ListView.
 */
#include "lua/views/LuaFSVListViewCell.h"

#include "engine/lua_bind/lua_handles.h"
#include "lua/views/LuaFSVListView.h"
#include "lua/views/ViewAbove.h"

namespace Runtime {

LuaFSVListView* LuaFSVListViewCell::ListView() const {
  // A null view or one of another type makes the cast yield null, and ViewAbove is asked instead.
  if (auto* list = dynamic_cast<LuaFSVListView*>(view().get())) return list;
  return ViewAbove<LuaFSVListView>(*gameObject());
}

void LuaFSVListViewCell::Initialize() {
  auto* list = ListView();
  engine::LuaRef viewInstance = list ? list->context().LuaListViewInstance : engine::LuaRef();
  lua_.Initialize(luaScript.get(), viewInstance, this, "LuaFSVListViewCell \"" + gameObject()->name() + "\"");
}

void LuaFSVListViewCell::UpdateContent(int index) {
  if (lua_.inert()) return;
  auto* list = ListView();
  auto item = list ? list->ItemAt(index) : nullptr;
  // An index outside the items is passed on as an empty reference; the update is not skipped.
  lua_.UpdateContent(item ? engine::LuaSharedRef(item) : engine::LuaRef());
}

void LuaFSVListViewCell::UpdatePlacedPosition(float normalizedPosition, float localPosition) {
  lua_.UpdatePosition(normalizedPosition, localPosition);
}

void LuaFSVListViewCell::Click() {
  auto* list = ListView();
  if (list && list->context().OnCellClicked) list->context().OnCellClicked(index());
}

}  // namespace Runtime
