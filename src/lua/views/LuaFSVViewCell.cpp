/*
 * Links a cell's events to its Lua object through whatever view supplies its items: the view's Lua
 * object goes into the set-up, its items into content updates, and clicks go back to it. Without
 * such a view, set-up and updates go on with empty references and clicks do nothing.
 */
#include "lua/views/LuaFSVViewCell.h"

#include <string>

#include "engine/lua_bind/lua_handles.h"
#include "engine/snap_scroll/scroll_view.h"
#include "lua/views/ViewAbove.h"

namespace Runtime {

LuaFSVCellSource* LuaFSVViewCell::Source() const {
  // A cast across unrelated bases: it succeeds only when the view's actual class also derives from
  // LuaFSVCellSource.
  if (auto* source = dynamic_cast<LuaFSVCellSource*>(view().get())) return source;
  return ViewAbove<LuaFSVCellSource>(*gameObject());
}

void LuaFSVViewCell::Initialize() {
  auto* source = Source();
  engine::LuaRef viewInstance = source ? source->luaViewInstance() : engine::LuaRef();
  lua_.Initialize(luaScript.get(), viewInstance, this,
                  std::string(typeName_) + " \"" + gameObject()->name() + "\"");
}

void LuaFSVViewCell::UpdateContent(int index) {
  // An inert cell holds no Lua functions, so finding the view and wrapping the item would be
  // wasted work.
  if (lua_.inert()) return;
  auto* source = Source();
  auto item = source ? source->ItemAt(index) : nullptr;
  lua_.UpdateContent(item ? engine::LuaSharedRef(item) : engine::LuaRef());
}

void LuaFSVViewCell::UpdatePlacedPosition(float normalizedPosition, float localPosition) {
  lua_.UpdatePosition(normalizedPosition, localPosition);
}

void LuaFSVViewCell::Click() {
  if (auto* source = Source()) source->CellClicked(index());
}

}  // namespace Runtime
