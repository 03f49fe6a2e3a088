/*
 * Reads and writes a row's cells by column behind a range check; the row keeps the length it was
 * made with, and a negative length makes an empty row.
 */
#include "engine/recycle_scroll/tuple.h"

#include "engine/recycle_scroll/item_range.h"

namespace engine {

const TableValue& BasicTuple::GetValue(int column) const {
  CheckItemIndex(column, length());
  return values_[column];
}

void BasicTuple::SetValue(int column, TableValue value) {
  CheckItemIndex(column, length());
  values_[column] = std::move(value);
}

std::shared_ptr<Tuple> CreateTupleWithEmptyValues(int length) { return std::make_shared<BasicTuple>(length); }

}  // namespace engine
