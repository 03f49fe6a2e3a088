#pragma once

#include "engine/snap_scroll/list_view.h"

namespace engine::snap_scroll {

// A grid: a list whose cells are row groups of `columnCount` cells side by side across the axis,
// `crossCellSize` apart and centred, item i in row i / columnCount. Row groups are made by the
// grid (an object "Row" under the container), each with its cells from the cell template; the
// list's `cellSize` is a row's extent along the axis. Item indexes given to the scroll and jump
// are items, not rows.
class GridView : public ListView {
 public:
  int columnCount() const { return columnCount_; }
  // At least 1; a different count drops the row groups made so far.
  void setColumnCount(int count);
  float crossCellSize() const { return crossCellSize_; }
  void setCrossCellSize(float size) { crossCellSize_ = size; }

  // Puts the cell of `column` at its place across the axis.
  void PlaceAcross(GameObject& cell, int column) const;

 protected:
  int SlotCount() const override { return (itemCount() + columnCount_ - 1) / columnCount_; }
  int SlotOf(int index) const override { return index < 0 ? -1 : index / columnCount_; }
  Cell* MakeCell() override;

 private:
  int columnCount_ = 1;
  float crossCellSize_ = 100;
};

}  // namespace engine::snap_scroll
