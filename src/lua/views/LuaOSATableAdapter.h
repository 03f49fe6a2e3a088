#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/recycle_scroll/table_columns.h"
#include "engine/recycle_scroll/table_list.h"
#include "engine/recycle_scroll/tuple.h"
#include "engine/recycle_scroll/tuple_views_holder.h"

namespace Runtime {

// A table row's views: a text per column and the row label ("IndexText").
class LuaOSATupleViewsHolder : public engine::TupleViewsHolder {};

// A recycling table driven from Lua: column headers, row tuples and a label per row, shown by the
// row template. Rows beyond the labels keep whatever label their views had.
class LuaOSATableAdapter : public engine::TableList {
 public:
  // One row label per row, from the last reload.
  std::vector<std::string> _Indexes;

  // The columns from `headers`, the rows from `tuples` (sortable by a column when asked), the
  // labels kept; the table shows them from the start.
  void ReloadData(const std::vector<engine::ColumnInfo>& headers,
                  std::vector<std::shared_ptr<engine::Tuple>> tuples, std::vector<std::string> indexes,
                  bool columnSortingSupported);

 protected:
  std::unique_ptr<engine::ItemViewsHolder> CreateViewsHolder(int itemIndex) override;
  void UpdateViewsHolder(engine::ItemViewsHolder& holder) override;
};

}  // namespace Runtime
