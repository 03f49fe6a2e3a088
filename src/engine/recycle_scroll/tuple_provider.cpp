/*
 * Shows rows through a list of indices, so sorting moves integers and the tuples stay in the given
 * order. Sort also records the direction in the columns object, which the caller may share.
 */
#include "engine/recycle_scroll/tuple_provider.h"

#include <algorithm>
#include <numeric>

#include "engine/recycle_scroll/item_range.h"

namespace engine {

namespace {

// Cell returns a reference, so the empty value given for short rows must outlive the call.
const TableValue kEmpty;

}  // namespace

TupleProvider::TupleProvider(std::shared_ptr<TableColumns> columns,
                             std::vector<std::shared_ptr<Tuple>> tuples, bool columnSortingSupported)
    : columns_(columns ? std::move(columns) : std::make_shared<TableColumns>()),
      tuples_(std::move(tuples)),
      order_(tuples_.size()),
      sortingSupported_(columnSortingSupported) {
  // The size came from the member tuples_, which must stay declared before order_.
  std::iota(order_.begin(), order_.end(), 0);
  // A missing row shows as a row of empty cells.
  for (auto& tuple : tuples_)
    if (!tuple) tuple = CreateTupleWithEmptyValues(0);
}

const Tuple& TupleProvider::Get(int row) const {
  CheckItemIndex(row, count());
  return *tuples_[order_[row]];
}

const TableValue& TupleProvider::Cell(int tuple, int column) const {
  const Tuple& t = *tuples_[tuple];
  return column < t.length() ? t.GetValue(column) : kEmpty;
}

bool TupleProvider::Sort(int column, SortDirection direction) {
  if (!sortingSupported_) return false;
  CheckItemIndex(column, columns_->count());
  // Without this restart, ties would keep the order of the previous sort.
  std::iota(order_.begin(), order_.end(), 0);
  if (direction != SortDirection::None) {
    int sign = direction == SortDirection::Ascending ? 1 : -1;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      // Flipping the sign leaves ties in given order when descending, but puts empty cells last.
      return sign * CompareTableValues(Cell(a, column), Cell(b, column)) < 0;
    });
  }
  columns_->SetSorted(column, direction);
  return true;
}

}  // namespace engine
