#pragma once

#include <memory>
#include <vector>

#include "engine/recycle_scroll/table_value.h"

namespace engine {

// One row of a table: a value per column.
class Tuple {
 public:
  virtual ~Tuple() = default;
  virtual int length() const = 0;
  // Throw std::out_of_range for a column the tuple does not have.
  virtual const TableValue& GetValue(int column) const = 0;
  virtual void SetValue(int column, TableValue value) = 0;
};

// A tuple kept as a plain array of values.
class BasicTuple : public Tuple {
 public:
  explicit BasicTuple(int length) : values_(length < 0 ? 0 : length) {}
  int length() const override { return static_cast<int>(values_.size()); }
  const TableValue& GetValue(int column) const override;
  void SetValue(int column, TableValue value) override;

 private:
  std::vector<TableValue> values_;
};

// A new tuple of `length` empty values, for a script to fill.
std::shared_ptr<Tuple> CreateTupleWithEmptyValues(int length);

}  // namespace engine
