/*
 * Feeds a recycling grid from Lua tables and lets a Lua delegate fill its cells. Inserts and
 * removals edit the data's list directly and then notify, since the grid cannot see such edits
 * itself. When a cell is updated, its item index picks the model, and the delegate gets the cell's
 * handle with the model's table.
 */
#include "lua/views/LuaOSAGridAdapter.h"

#include "engine/log.h"
#include "engine/recycle_scroll/item_range.h"

namespace Runtime {

void LuaOSAGridAdapter::InsertItemsAt(int index, const std::vector<engine::LuaRef>& datas) {
  auto& items = Data().List();
  // Checked before any iterator is formed, as begin() + index outside the list would be undefined.
  engine::CheckInsertIndex(index, static_cast<int>(items.size()));
  Models models = Wrap(datas);
  items.insert(items.begin() + index, models.begin(), models.end());
  Data().NotifyListChangedExternally();
}

void LuaOSAGridAdapter::AppendItems(const std::vector<engine::LuaRef>& datas) { AppendItems(Wrap(datas)); }

void LuaOSAGridAdapter::AppendItems(Models models) {
  Data().InsertItemsAtEnd(std::move(models));
  Data().NotifyListChangedExternally();
}

void LuaOSAGridAdapter::RemoveItemsFrom(int index, int count) {
  auto& items = Data().List();
  engine::CheckItemRange(index, count, static_cast<int>(items.size()));
  // The end is exclusive: index 2 with count 3 erases items 2, 3 and 4.
  items.erase(items.begin() + index, items.begin() + index + count);
  Data().NotifyListChangedExternally();
}

void LuaOSAGridAdapter::SkipTo(int cellIndex, float viewportOffset, float itemPivot) {
  SkipToCell(cellIndex, viewportOffset, itemPivot);
}

void LuaOSAGridAdapter::ScrollTo(int cellIndex, float duration) { SmoothScrollToCell(cellIndex, duration); }

void LuaOSAGridAdapter::Start() {
  if (!gridParams().cellTemplate) {
    // The kit copies the template for every cell: without one the cells are empty objects.
    engine::Log::Error("Runtime.LuaOSAGridAdapter has no cell template: its cells show empty objects");
    auto placeholder = engine::GameObject::Create("Cell", gameObject().get());
    // Inactive, so that the placeholder itself does not show under the grid.
    placeholder->SetActive(false);
    gridParams().cellTemplate = placeholder;
  }
  // Runs last, so that the kit starts with a template in place.
  RecyclingGrid::Start();
}

std::unique_ptr<engine::ItemViewsHolder> LuaOSAGridAdapter::CreateCellViewsHolder() {
  // The update and recycle methods static_cast their cells to this type, so another type here
  // would make those casts undefined.
  return std::make_unique<LuaGridItemViewsHolder>();
}

void LuaOSAGridAdapter::UpdateCellViewsHolder(engine::ItemViewsHolder& cell) {
  // Lasts until the method returns, so the Lua call below runs within it.
  KitPass pass(*this);
  if (!luaAdapterDelegate) return;
  auto& luaCell = static_cast<LuaGridItemViewsHolder&>(cell);
  ModelPtr model = Data().GetItem(cell.itemIndex());
  // Lua gets a handle, not the holder: one kept past the holder's destruction raises an error
  // instead of dangling.
  CallLuaMethod(luaAdapterDelegate, "osaGridUpdateViewsHolder", luaCell.luaHandle(), model->luaData);
}

void LuaOSAGridAdapter::OnBeforeRecycleOrDisableCellViewsHolder(engine::ItemViewsHolder& cell,
                                                                int newCellIndex) {
  KitPass pass(*this);
  RecyclingGrid::OnBeforeRecycleOrDisableCellViewsHolder(cell, newCellIndex);
  static_cast<LuaGridItemViewsHolder&>(cell).OnClear();
}

}  // namespace Runtime
