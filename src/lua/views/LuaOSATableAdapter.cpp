/*
 * Shows rows of tuples with a separate text label per row. ReloadData wraps headers and tuples in
 * a provider and hands it to the kit's table, which fills the columns; UpdateViewsHolder then adds
 * the label from _Indexes by row number.
 */
#include "lua/views/LuaOSATableAdapter.h"

#include "engine/recycle_scroll/tuple_provider.h"
#include "lua/views/LuaOSAHolders.h"

namespace Runtime {

void LuaOSATableAdapter::ReloadData(const std::vector<engine::ColumnInfo>& headers,
                                    std::vector<std::shared_ptr<engine::Tuple>> tuples,
                                    std::vector<std::string> indexes, bool columnSortingSupported) {
  auto columns = std::make_shared<engine::TableColumns>(headers);
  auto provider =
      std::make_shared<engine::TupleProvider>(std::move(columns), std::move(tuples), columnSortingSupported);
  // The labels are replaced before the table is reset, because any row filled from then on reads
  // them.
  _Indexes = std::move(indexes);
  ResetTable(std::move(provider));
}

std::unique_ptr<engine::ItemViewsHolder> LuaOSATableAdapter::CreateViewsHolder(int itemIndex) {
  auto holder = std::make_unique<LuaOSATupleViewsHolder>();
  BuildHolder(*holder, *this, params().itemTemplate.get(), itemIndex, "Runtime.LuaOSATableAdapter");
  return holder;
}

void LuaOSATableAdapter::UpdateViewsHolder(engine::ItemViewsHolder& holder) {
  TableList::UpdateViewsHolder(holder);
  int row = holder.itemIndex();
  // With two labels, rows 0 and 1 get a text and row 2 returns here.
  if (row < 0 || row >= static_cast<int>(_Indexes.size())) return;
  if (engine::Text* label = static_cast<LuaOSATupleViewsHolder&>(holder).indexText())
    label->setText(_Indexes[row]);
}

}  // namespace Runtime
