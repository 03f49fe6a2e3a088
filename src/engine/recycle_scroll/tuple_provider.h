#pragma once

#include <memory>
#include <vector>

#include "engine/recycle_scroll/table_columns.h"
#include "engine/recycle_scroll/tuple.h"

namespace engine {

// The rows of a table in the order they are shown: as given, or sorted by one column.
class TupleProvider {
 public:
  TupleProvider(std::shared_ptr<TableColumns> columns, std::vector<std::shared_ptr<Tuple>> tuples,
                bool columnSortingSupported);

  int count() const { return static_cast<int>(order_.size()); }
  // The row shown at `row`; throws std::out_of_range outside the rows.
  const Tuple& Get(int row) const;
  const TableColumns& columns() const { return *columns_; }
  bool columnSortingSupported() const { return sortingSupported_; }
  // Stable, so rows that compare equal keep their order; None restores the given order. False
  // (and nothing changes) when the table does not sort.
  bool Sort(int column, SortDirection direction);

 private:
  const TableValue& Cell(int tuple, int column) const;

  std::shared_ptr<TableColumns> columns_;
  std::vector<std::shared_ptr<Tuple>> tuples_;
  std::vector<int> order_;
  bool sortingSupported_;
};

}  // namespace engine
