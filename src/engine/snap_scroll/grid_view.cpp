/*
 * Turns the list's slots into rows of several cells. The list scrolls and counts slots; this code
 * builds each slot as a CellGroup holding one template copy per column.
 */
#include "engine/snap_scroll/grid_view.h"

#include "engine/snap_scroll/cell_group.h"

namespace engine::snap_scroll {

void GridView::setColumnCount(int count) {
  count = count < 1 ? 1 : count;
  if (count == columnCount_) return;
  columnCount_ = count;
  // Existing rows hold the old number of cells, so they cannot be reused.
  ClearCells();
}

void GridView::PlaceAcross(GameObject& cell, int column) const {
  // Offsets are centred on zero: 3 columns 100 apart land at -100, 0 and 100; 4 land at -150, -50,
  // 50 and 150.
  float across = (static_cast<float>(column) - static_cast<float>(columnCount_ - 1) / 2) * crossCellSize_;
  Transform& transform = cell.transform();
  // Across a vertical grid columns go left to right; across a horizontal one, top to bottom.
  if (vertical()) {
    transform.anchorMin.x = transform.anchorMax.x = transform.pivot.x = 0.5f;
    transform.anchoredPosition.x = across;
  } else {
    transform.anchorMin.y = transform.anchorMax.y = transform.pivot.y = 0.5f;
    transform.anchoredPosition.y = -across;
  }
}

Cell* GridView::MakeCell() {
  GameObject* container = cellContainer();
  if (!container) return nullptr;
  GameObject* row = GameObject::Create("Row", container);
  auto group = row->AddComponent<CellGroup>();
  for (int column = 0; column < columnCount_; ++column) {
    Cell* cell = CellFromTemplate(*row);
    if (!cell) {
      // A row is complete or absent: one failed cell takes the cells already made with it.
      DestroyImmediate(row);
      return nullptr;
    }
    AnchorAlongAxis(*cell->gameObject());
    group->AddCell(*cell);
  }
  AnchorAlongAxis(*row);
  return group;
}

}  // namespace engine::snap_scroll
