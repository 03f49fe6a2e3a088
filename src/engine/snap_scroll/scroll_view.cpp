/*
 * Keeps a pool of cells matched to the slots a window shows. Content and position updates both end
 * in Layout, which works out the shown slots, grows the pool to fit, binds and places a cell per
 * slot and deactivates the rest. Derived views change what a slot is, which slots show and where
 * they go through the virtual methods, while Layout keeps the order fixed. Cell code runs in the
 * middle of a layout, so liveness is checked along the way.
 */
#include "engine/snap_scroll/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/clone.h"
#include "engine/guard.h"
#include "engine/log.h"

namespace engine::snap_scroll {

void ScrollView::setCellTemplate(GameObject* cellTemplate) {
  if (cellTemplate_ == cellTemplate) return;
  cellTemplate_ = cellTemplate;
  // A new template gets a fresh attempt, even if the last one failed.
  templateFailed_ = false;
  ClearCells();
}

Ref<GameObject> ScrollView::cellContainer() const { return cellContainer_ ? cellContainer_ : gameObject(); }

void ScrollView::EnsureInitialized() {
  if (initialized_) return;
  // Set before the call, so that a layout or scroller change made during Initialize does not start
  // it again.
  initialized_ = true;
  Initialize();
}

void ScrollView::UpdateContents(int itemCount) {
  itemCount_ = std::max(0, itemCount);
  Layout(position_, true);
}

void ScrollView::Refresh() { Layout(position_, true); }

void ScrollView::UpdatePosition(float position) { Layout(position, false); }

ScrollView::Slots ScrollView::VisibleSlots(float position) const {
  // Window places from 0 to 1: i - position between -offset / interval and (1 - offset) / interval.
  constexpr float kEdge = 1e-4f;
  // With offset 0.5 and interval 0.2 the window reaches 2.5 items each way: position 3 shows slots
  // 1 to 5. The small edge margin keeps an item exactly on the border, such as slot 0 at position
  // 2.5, from being lost to rounding.
  float before = scrollOffset_ / cellInterval_, after = (1 - scrollOffset_) / cellInterval_;
  return {std::ceil(position - before - kEdge), std::floor(position + after + kEdge)};
}

ScrollView::Shown ScrollView::ShownSlots(float position) const {
  Slots slots = VisibleSlots(position);
  // Clamping happens in floats, before the casts. The bounds let an empty window come out as last
  // = first - 1: no items give 0 and -1, and a window past the end of 10 items gives 10 and 9.
  auto count = static_cast<float>(SlotCount());
  return {static_cast<int>(std::clamp(slots.first, 0.0f, count)),
          static_cast<int>(std::clamp(slots.last, -1.0f, count - 1))};
}

void ScrollView::Bind(Cell& cell, int slot) {
  cell.Attach(this, slot);
  Guarded("scroll view cell", [&] { cell.UpdateContent(slot); });
}

void ScrollView::Place(Cell& cell, int slot, float position) {
  float place = scrollOffset_ + (static_cast<float>(slot) - position) * cellInterval_;
  Guarded("scroll view cell", [&] { cell.UpdatePosition(place); });
}

Cell* ScrollView::CellFromTemplate(GameObject& parent) {
  GameObject* original = cellTemplate_;
  // After a failure nothing is tried until the template changes; otherwise each layout would copy
  // and log again.
  if (templateFailed_) return nullptr;
  std::string problem = "no cell template";
  if (original) {
    try {
      GameObject* copy = Instantiate(*original, &parent);
      copy->SetActive(true);
      if (Cell* cell = copy->GetComponent<Cell>()) {
        Guarded("scroll view cell", [&] { cell->Initialize(); });
        return cell;
      }
      DestroyImmediate(copy);
      problem = "the cell template \"" + original->name() + "\" has no cell";
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  templateFailed_ = true;
  Log::Error("scroll view \"" + gameObject()->name() + "\" makes no cells: " + problem);
  return nullptr;
}

Cell* ScrollView::MakeCell() {
  GameObject* container = cellContainer();
  return container ? CellFromTemplate(*container) : nullptr;
}

void ScrollView::Layout(float position, bool rebind) {
  // NaN or infinity would spoil the slot arithmetic and stay behind as the current position.
  if (!std::isfinite(position)) return;
  // A cell's code may destroy the view.
  auto keep = shared_from_this();
  EnsureInitialized();
  position_ = position;
  OnLayout();
  Shown shown = ShownSlots(position);
  auto wanted = static_cast<std::size_t>(std::max(0, shown.last - shown.first + 1));
  bool moved = pool_.Prune();
  // Grow stands on the left of the || so that it runs even when Prune already reported a change.
  moved = pool_.Grow(wanted, [this] { return MakeCell(); }) || moved;
  // A pool the template stopped growing shows what it has.
  shown.last = std::min(shown.last, shown.first + static_cast<int>(pool_.size()) - 1);
  // Starts as the whole pool and loses each cell that gets a slot; what remains is switched off at
  // the end.
  std::vector<Ref<Cell>> hidden = pool_.cells();
  for (int slot = shown.first; slot <= shown.last; ++slot) {
    Cell* cell = pool_.For(slot);
    if (!cell) continue;
    std::erase(hidden, Ref<Cell>(cell));
    cell->gameObject()->SetActive(true);
    // While scrolling, a cell that still carries its slot's index is only placed again, not bound.
    if (rebind || moved || cell->index() != slot) Bind(*cell, slot);
    // UpdateContent may have destroyed the cell.
    if (IsAlive(cell)) Place(*cell, slot, position);
  }
  for (auto& cell : hidden)
    if (cell) cell->gameObject()->SetActive(false);
}

std::vector<Cell*> ScrollView::VisibleCells() const {
  std::vector<Cell*> cells;
  Shown shown = ShownSlots(position_);
  for (int slot = shown.first; slot <= shown.last; ++slot)
    if (Cell* cell = pool_.For(slot); cell && cell->index() == slot && cell->gameObject()->activeSelf())
      cells.push_back(cell);
  return cells;
}

}  // namespace engine::snap_scroll
