#pragma once

#include "engine/snap_scroll/cell.h"
#include "engine/text_asset.h"
#include "lua/views/LuaCell.h"

namespace Runtime {

class LuaFSVListView;

// A list view's cell written in Lua (the cell contract of LuaCell).
class LuaFSVListViewCell : public engine::snap_scroll::Cell {
 public:
  engine::Ref<engine::TextAsset> luaScript;

  const engine::LuaRef& luaInstance() const { return lua_.luaInstance(); }
  // For the template's button: tells the view's click callback this cell's item.
  void Click();

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePlacedPosition(float normalizedPosition, float localPosition) override;

 private:
  LuaFSVListView* ListView() const;

  LuaCell lua_;
};

}  // namespace Runtime
