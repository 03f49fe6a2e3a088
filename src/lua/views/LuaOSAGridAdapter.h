#pragma once

#include <memory>
#include <vector>

#include "engine/recycle_scroll/recycling_grid.h"
#include "lua/views/LuaItemViewsHolder.h"
#include "lua/views/LuaOSAItemModels.h"
#include "lua/views/LuaOSAItemsAdapter.h"

namespace Runtime {

// A recycling grid of equal cells driven from Lua: the kit makes every cell from the grid's cell
// template; the delegate's "osaGridUpdateViewsHolder" fills a cell from its item's table and
// "osaGridRetrieveDatas" fetches more items. Item indexes are cells'. Inserting and removing change
// the item list itself and then announce a full change, so every line is laid out again.
class LuaOSAGridAdapter : public LuaOSAItemsAdapter<engine::RecyclingGrid, LuaGridItemModel> {
 public:
  void InsertItemsAt(int index, const std::vector<engine::LuaRef>& datas);
  void AppendItems(const std::vector<engine::LuaRef>& datas);
  void AppendItems(Models models);
  void RemoveItemsFrom(int index, int count);

  // The line of the cell, placed as RecyclingList::SkipTo places an item.
  void SkipTo(int cellIndex, float viewportOffset = 0, float itemPivot = 0);
  void ScrollTo(int cellIndex, float duration) override;

  void Start() override;

 protected:
  std::unique_ptr<engine::ItemViewsHolder> CreateCellViewsHolder() override;
  void UpdateCellViewsHolder(engine::ItemViewsHolder& cell) override;
  void OnBeforeRecycleOrDisableCellViewsHolder(engine::ItemViewsHolder& cell, int newCellIndex) override;

  const char* RetrieveFunctionName() const override { return "osaGridRetrieveDatas"; }
  void AppendRetrieved(Models models) override { AppendItems(std::move(models)); }
};

}  // namespace Runtime
