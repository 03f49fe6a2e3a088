#pragma once

#include <string>
#include <vector>

#include "engine/recycle_scroll/table_value.h"

namespace engine {

// What a table says of one column: its key, the title shown, what it holds and, for enumeration
// columns, the enumeration's name.
struct ColumnInfo {
  std::string name;
  std::string displayName;
  TableValueType valueType = TableValueType::STRING;
  std::string enumType;
};

enum class SortDirection { None, Ascending, Descending };

// The columns of a table, each with the direction its rows are sorted in.
class TableColumns {
 public:
  struct Column {
    ColumnInfo info;
    SortDirection sort = SortDirection::None;
  };

  TableColumns() = default;
  explicit TableColumns(const std::vector<ColumnInfo>& infos);

  int count() const { return static_cast<int>(columns_.size()); }
  // Throws std::out_of_range for a column that does not exist.
  const Column& Get(int column) const;
  // The column sorted by, and only that one.
  void SetSorted(int column, SortDirection direction);

 private:
  std::vector<Column> columns_;
};

}  // namespace engine
