#pragma once

#include "engine/lua_ref.h"
#include "engine/object.h"
#include "engine/text_asset.h"
#include "lua/views/LuaCell.h"

namespace Runtime {

// A stand-alone component with a Lua cell (the cell contract of LuaCell, without a view): Lua
// calls Initialize first, then UpdateContent with a bare table for each item it shows; "onDestroy"
// is called when the component goes.
class LuaCardCell : public engine::Component {
 public:
  engine::Ref<engine::TextAsset> luaScript;

  const engine::LuaRef& luaInstance() const { return lua_.luaInstance(); }
  void Initialize();
  void UpdateContent(const engine::LuaRef& itemData) { lua_.UpdateContent(itemData); }

  void OnDestroy() override;

 private:
  LuaCell lua_;
};

}  // namespace Runtime
