/*
 * Builds the columns unsorted and keeps at most one of them marked with a sort direction.
 */
#include "engine/recycle_scroll/table_columns.h"

#include "engine/recycle_scroll/item_range.h"

namespace engine {

TableColumns::TableColumns(const std::vector<ColumnInfo>& infos) {
  for (const auto& info : infos) columns_.push_back({info});
}

const TableColumns::Column& TableColumns::Get(int column) const {
  CheckItemIndex(column, count());
  return columns_[column];
}

void TableColumns::SetSorted(int column, SortDirection direction) {
  CheckItemIndex(column, count());
  // Clearing comes after the check, so a bad index leaves the old marks.
  for (auto& c : columns_) c.sort = SortDirection::None;
  columns_[column].sort = direction;
}

}  // namespace engine
