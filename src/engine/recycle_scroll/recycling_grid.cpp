/*
 * Turns a cell count into a line count and leaves the base list to scroll, place and recycle whole
 * lines, while the cells inside a line are bound here. Count changes end in ResetItems, which
 * stores the cell count before it passes the line count on. The base then calls CreateViewsHolder
 * when it needs a new line and UpdateViewsHolder to bind one. A cell index of -1 marks a cell that
 * shows nothing.
 */
#include "engine/recycle_scroll/recycling_grid.h"

#include "engine/recycle_scroll/item_range.h"

namespace engine {

// The index is only checked: the cells behind it can change place within their lines, so lines are
// not shifted whole but all reset.
void RecyclingGrid::InsertItems(int index, int count, CountChange change) {
  CheckInsertIndex(index, cells_);
  ResetItems(cells_ + (count < 0 ? 0 : count), change);
}

void RecyclingGrid::RemoveItems(int index, int count, CountChange change) {
  CheckItemRange(index, count, cells_);
  ResetItems(cells_ - count, change);
}

void RecyclingGrid::ResetItems(int count, CountChange change) {
  cells_ = count < 0 ? 0 : count;
  // Lines() reads the count stored just above: 10 cells at 3 per line give (10 + 2) / 3 = 4 lines.
  RecyclingList::ResetItems(Lines(), change);
}

ItemViewsHolder* RecyclingGrid::CellHolderForItem(int cellIndex) const {
  auto* line = static_cast<GridRowViewsHolder*>(HolderForItem(LineOfCell(cellIndex)));
  if (!line) return nullptr;
  auto& cell = line->cells[cellIndex % PerLine()];
  // The places past the last cell hold -1, so they do not match and give null.
  return cell->itemIndex() == cellIndex ? cell.get() : nullptr;
}

void RecyclingGrid::SkipToCell(int cellIndex, float viewportOffset, float itemPivot) {
  CheckItemIndex(cellIndex, cells_);
  SkipTo(LineOfCell(cellIndex), viewportOffset, itemPivot);
}

void RecyclingGrid::SmoothScrollToCell(int cellIndex, float duration, std::function<void(bool)> onDone) {
  CheckItemIndex(cellIndex, cells_);
  SmoothScrollTo(LineOfCell(cellIndex), duration, 0, 0, std::move(onDone));
}

std::unique_ptr<ItemViewsHolder> RecyclingGrid::CreateViewsHolder(int lineIndex) {
  auto line = std::make_unique<GridRowViewsHolder>();
  line->Adopt(*GameObject::Create("Line", params().content), lineIndex);
  for (int place = 0; place < PerLine(); ++place) {
    auto cell = CreateCellViewsHolder();
    cell->Init(*grid_.cellTemplate, *line->root(), -1);
    PlaceCell(*cell, place);
    line->cells.push_back(std::move(cell));
  }
  return line;
}

void RecyclingGrid::PlaceCell(ItemViewsHolder& cell, int place) const {
  Transform& t = cell.root()->transform();
  const Vector2 size = grid_.cellTemplate ? grid_.cellTemplate->transform().sizeDelta : Vector2{};
  // Measured from the line's top left corner: with cells 80 wide and 10 apart, place 2 of a
  // vertical grid sits at x = 180.
  t.anchorMin = t.anchorMax = t.pivot = {0, 1};
  if (params().axis == ScrollAxis::Vertical)
    t.anchoredPosition = {place * (size.x + grid_.cellSpacing), 0};
  else
    t.anchoredPosition = {0, -place * (size.y + grid_.cellSpacing)};
}

void RecyclingGrid::UpdateViewsHolder(ItemViewsHolder& holder) {
  auto& line = static_cast<GridRowViewsHolder&>(holder);
  for (int place = 0; place < PerLine(); ++place) {
    ItemViewsHolder& cell = *line.cells[place];
    int index = line.itemIndex() * PerLine() + place;
    if (index >= cells_) {
      Hide(cell);
      continue;
    }
    // Runs before the index changes, so the hook still sees the cell being left.
    if (cell.itemIndex() >= 0) OnBeforeRecycleOrDisableCellViewsHolder(cell, index);
    cell.root()->SetActive(true);
    cell.setItemIndex(index);
    UpdateCellViewsHolder(cell);
  }
}

void RecyclingGrid::Hide(ItemViewsHolder& cell) {
  // A cell already hidden is not reported again.
  if (cell.itemIndex() < 0) return;
  OnBeforeRecycleOrDisableCellViewsHolder(cell, -1);
  cell.root()->SetActive(false);
  cell.setItemIndex(-1);
}

void RecyclingGrid::OnBeforeRecycleOrDisableViewsHolder(ItemViewsHolder& holder, int newLineIndex) {
  // A line taken for another is rebound cell by cell; one put away hides its cells.
  if (newLineIndex >= 0) return;
  for (auto& cell : static_cast<GridRowViewsHolder&>(holder).cells) Hide(*cell);
}

void RecyclingGrid::OnBeforeDestroyViewsHolder(ItemViewsHolder& holder) {
  for (auto& cell : static_cast<GridRowViewsHolder&>(holder).cells) cell->OnBeforeDestroy();
  holder.OnBeforeDestroy();
}

}  // namespace engine
