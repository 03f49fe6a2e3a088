#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/snap_scroll/cell.h"

namespace engine::snap_scroll {

// A view's cells, reused in a ring: the cell of slot s is cell s modulo the pool's size, so while
// the pool holds as many cells as the view shows, consecutive slots have cells of their own and a
// cell keeps its slot until it scrolls out.
class CellPool {
 public:
  // Drops the cells something else destroyed; true when any was (slots have other cells now).
  bool Prune();
  // Makes cells with `make` until there are `count` (`make` gives null when it cannot); true when
  // any was made.
  bool Grow(std::size_t count, const std::function<Cell*()>& make);
  // Null when the pool is empty or the cell was destroyed meanwhile.
  Cell* For(int slot) const;
  std::size_t size() const { return cells_.size(); }
  const std::vector<Ref<Cell>>& cells() const { return cells_; }
  // Destroys every cell.
  void Clear();

 private:
  std::vector<Ref<Cell>> cells_;
};

}  // namespace engine::snap_scroll
