#pragma once

#include <memory>
#include <vector>

#include "engine/recycle_scroll/recycling_list.h"

namespace engine {

// The holders of a grid: a row (a column of a horizontal grid) holds a cell holder per place,
// each a copy of the cell template; the row's item index is its line, each cell's its cell's.
class GridRowViewsHolder : public ItemViewsHolder {
 public:
  std::vector<std::unique_ptr<ItemViewsHolder>> cells;
};

// A recycling grid of equal cells: lines of `cellsPerLine` cells, each line one item of the list
// below (its size the default item size), so only the visible lines have views. Item indexes and
// counts given to it are cells'; a change of the cell count lays every line out again.
class RecyclingGrid : public RecyclingList {
 public:
  struct GridParams {
    Ref<GameObject> cellTemplate;
    int cellsPerLine = 1;
    // Between the cells of one line.
    float cellSpacing = 0;
  };
  GridParams& gridParams() { return grid_; }
  const GridParams& gridParams() const { return grid_; }

  void InsertItems(int index, int count, CountChange change = {}) override;
  void RemoveItems(int index, int count, CountChange change = {}) override;
  void ResetItems(int count, CountChange change = {}) override;
  int cellsCount() const { return cells_; }
  int LineOfCell(int cellIndex) const { return cellIndex / PerLine(); }
  // The visible holder showing the cell, or null.
  ItemViewsHolder* CellHolderForItem(int cellIndex) const;
  // Positions the line of the cell (see SkipTo).
  void SkipToCell(int cellIndex, float viewportOffset = 0, float itemPivot = 0);
  void SmoothScrollToCell(int cellIndex, float duration, std::function<void(bool)> onDone = {});

 protected:
  // A new cell holder; by default a plain holder.
  virtual std::unique_ptr<ItemViewsHolder> CreateCellViewsHolder() {
    return std::make_unique<ItemViewsHolder>();
  }
  // Fills the cell's views from its cell (holder.itemIndex()).
  virtual void UpdateCellViewsHolder(ItemViewsHolder& cell) = 0;
  // The cell leaves its cell for `newCellIndex`, or is hidden when that is -1.
  virtual void OnBeforeRecycleOrDisableCellViewsHolder(ItemViewsHolder&, int) {}

  std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int lineIndex) final;
  void UpdateViewsHolder(ItemViewsHolder& line) final;
  void OnBeforeRecycleOrDisableViewsHolder(ItemViewsHolder& line, int newLineIndex) final;
  void OnBeforeDestroyViewsHolder(ItemViewsHolder& line) override;

 private:
  int PerLine() const { return grid_.cellsPerLine < 1 ? 1 : grid_.cellsPerLine; }
  int Lines() const { return (cells_ + PerLine() - 1) / PerLine(); }
  void PlaceCell(ItemViewsHolder& cell, int place) const;
  void Hide(ItemViewsHolder& cell);

  GridParams grid_;
  int cells_ = 0;
};

}  // namespace engine
