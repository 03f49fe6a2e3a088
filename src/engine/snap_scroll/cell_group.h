#pragma once

#include <vector>

#include "engine/snap_scroll/cell.h"

namespace engine::snap_scroll {

class GridView;

// One row group of a grid: the grid's cells side by side across its axis, showing the items of
// one row. It is what the grid's window lays out; its cells are bound to the row's items and
// placed across the axis, and the ones past the last item are hidden.
class CellGroup : public Cell {
 public:
  const std::vector<Ref<Cell>>& cells() const { return cells_; }
  // Set by the grid when it makes the group.
  void AddCell(Cell& cell) { cells_.emplace_back(&cell); }

  void UpdateContent(int row) override;
  void UpdatePlacedPosition(float normalizedPosition, float localPosition) override;

 private:
  GridView* grid() const;

  std::vector<Ref<Cell>> cells_;
};

}  // namespace engine::snap_scroll
