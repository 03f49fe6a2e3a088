/*
 * Wraps Lua tables in shared items, keeping their order, and looks items up by index.
 */
#include "lua/views/LuaFSVItems.h"

namespace Runtime {

LuaFSVItems WrapLuaItems(const std::vector<engine::LuaRef>& datas) {
  LuaFSVItems items;
  items.reserve(datas.size());
  for (const auto& data : datas) items.push_back(std::make_shared<LuaFSVItemData>(LuaFSVItemData{data}));
  return items;
}

std::shared_ptr<LuaFSVItemData> LuaItemAt(const LuaFSVItems& items, int index) {
  // The negative test is needed before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(index)];
}

}  // namespace Runtime
