#include "engine/snap_scroll/cell_group.h"

#include "engine/guard.h"
#include "engine/snap_scroll/grid_view.h"

namespace engine::snap_scroll {

GridView* CellGroup::grid() const { return dynamic_cast<GridView*>(view().get()); }

void CellGroup::UpdateContent(int row) {
  GridView* grid = this->grid();
  if (!grid) return;
  int first = row * grid->columnCount();
  for (std::size_t column = 0; column < cells_.size(); ++column) {
    Cell* cell = cells_[column];
    if (!cell) continue;
    int item = first + static_cast<int>(column);
    bool shown = item < grid->itemCount();
    cell->gameObject()->SetActive(shown);
    if (!shown) continue;
    cell->Attach(grid, item);
    Guarded("scroll view cell", [&] { cell->UpdateContent(item); });
  }
}

void CellGroup::UpdatePlacedPosition(float normalizedPosition, float localPosition) {
  GridView* grid = this->grid();
  if (!grid) return;
  for (std::size_t column = 0; column < cells_.size(); ++column) {
    Cell* cell = cells_[column];
    if (!cell) continue;
    grid->PlaceAcross(*cell->gameObject(), static_cast<int>(column));
    if (!cell->gameObject()->activeSelf()) continue;
    Guarded("scroll view cell", [&] { cell->UpdatePlacedPosition(normalizedPosition, localPosition); });
  }
}

}  // namespace engine::snap_scroll
