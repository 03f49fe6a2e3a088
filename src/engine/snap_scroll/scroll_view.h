#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/snap_scroll/cell.h"
#include "engine/snap_scroll/cell_pool.h"

namespace engine::snap_scroll {

// The snapping views' core: a window onto a row of items at a scroll position, with a cell for
// each item in the window, made from the cell template under the cell container (the view's own
// object unless one is set) and reused as the window moves. The view knows its items by count;
// cells are bound to item indexes (Cell::UpdateContent) and whoever owns the items fills them.
// In a plain view, item i sits at `scrollOffset + (i - position) * cellInterval` of the window,
// shown from 0 to 1; the cell places itself (Cell::UpdatePosition). The view sets itself up
// (`initialized`) when it starts, or at its first content or position update if that comes first.
class ScrollView : public Component {
 public:
  // An object (usually inactive) whose copies are the cells, each with its Cell.
  Ref<GameObject> cellTemplate() const { return cellTemplate_; }
  // A different template drops the cells made from the old one.
  void setCellTemplate(GameObject* cellTemplate);
  Ref<GameObject> cellContainer() const;
  void setCellContainer(GameObject* container) { cellContainer_ = container; }
  // Window units between neighbouring items (at least 0.01).
  float cellInterval() const { return cellInterval_; }
  void setCellInterval(float interval) { cellInterval_ = interval >= 0.01f ? interval : 0.01f; }
  // Where in the window the item at the scroll position sits.
  float scrollOffset() const { return scrollOffset_; }
  void setScrollOffset(float offset) { scrollOffset_ = offset; }

  bool initialized() const { return initialized_; }
  int itemCount() const { return itemCount_; }
  float currentPosition() const { return position_; }

  // The items changed: `itemCount` of them, every shown cell bound again.
  void UpdateContents(int itemCount);
  // Binds every shown cell again (their items changed in place).
  void Refresh();
  // Moves the window to `position`, binding the cells that come into it.
  void UpdatePosition(float position);
  // The cells in the window, in item order.
  std::vector<Cell*> VisibleCells() const;

  void Start() override { EnsureInitialized(); }

 protected:
  // Slot indexes, as whole numbers in floats: a far-off position must not overflow an integer.
  struct Slots {
    float first, last;
  };

  // Once, before the first layout.
  virtual void Initialize() {}
  // Before each layout.
  virtual void OnLayout() {}
  // What the window lays out: one per item here, one per row group in a grid.
  virtual int SlotCount() const { return itemCount_; }
  // The slots the window shows at `position` (maybe beyond the slots there are).
  virtual Slots VisibleSlots(float position) const;
  // Binds the cell of `slot`.
  virtual void Bind(Cell& cell, int slot);
  // Places the cell of `slot` for the window at `position`.
  virtual void Place(Cell& cell, int slot, float position);
  // A new cell, initialised; null when the template gives none (said in the log, once per
  // template).
  virtual Cell* MakeCell();

  // A copy of the template under `parent`, active, with its Cell initialised; null (logged) when
  // there is none.
  Cell* CellFromTemplate(GameObject& parent);
  void EnsureInitialized();
  // Drops every cell, for a change that makes the cells made so far wrong.
  void ClearCells() { pool_.Clear(); }

 private:
  struct Shown {
    int first, last;
  };

  void Layout(float position, bool rebind);
  Shown ShownSlots(float position) const;

  Ref<GameObject> cellTemplate_;
  Ref<GameObject> cellContainer_;
  float cellInterval_ = 0.2f;
  float scrollOffset_ = 0.5f;
  bool initialized_ = false;
  bool templateFailed_ = false;
  int itemCount_ = 0;
  float position_ = 0;
  CellPool pool_;
};

}  // namespace engine::snap_scroll
