#pragma once

#include "engine/snap_scroll/cell.h"
#include "engine/text_asset.h"
#include "lua/views/LuaCell.h"
#include "lua/views/LuaFSVCellSource.h"

namespace Runtime {

// A Lua-driven view's cell written in Lua (the cell contract of LuaCell): set up with its view's
// Lua object, bound to the view's items, told its place by a list or a grid.
class LuaFSVViewCell : public engine::snap_scroll::Cell {
 public:
  engine::Ref<engine::TextAsset> luaScript;

  const engine::LuaRef& luaInstance() const { return lua_.luaInstance(); }
  // For the template's button: tells the view's click callback this cell's item.
  void Click();

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePlacedPosition(float normalizedPosition, float localPosition) override;

 protected:
  // `typeName` names the cell's type in the log.
  explicit LuaFSVViewCell(const char* typeName) : typeName_(typeName) {}

  LuaCell lua_;

 private:
  // The view it is bound to, or while it is set up (before the kit binds it) the one above it.
  LuaFSVCellSource* Source() const;

  const char* typeName_;
};

}  // namespace Runtime
