#include "engine/snap_scroll/cell_pool.h"

namespace engine::snap_scroll {

bool CellPool::Prune() {
  return std::erase_if(cells_, [](const Ref<Cell>& cell) { return !cell; }) > 0;
}

bool CellPool::Grow(std::size_t count, const std::function<Cell*()>& make) {
  bool grew = false;
  while (cells_.size() < count) {
    Cell* cell = make();
    if (!cell) break;
    cells_.emplace_back(cell);
    grew = true;
  }
  return grew;
}

Cell* CellPool::For(int slot) const {
  if (cells_.empty() || slot < 0) return nullptr;
  return cells_[static_cast<std::size_t>(slot) % cells_.size()].get();
}

void CellPool::Clear() {
  for (auto& cell : cells_)
    if (Cell* alive = cell.get()) {
      // Gone from the view now, though destroyed only at the end of the frame.
      alive->gameObject()->SetActive(false);
      Destroy(alive->gameObject());
    }
  cells_.clear();
}

}  // namespace engine::snap_scroll
