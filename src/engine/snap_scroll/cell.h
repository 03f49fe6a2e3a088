#pragma once

#include "engine/object.h"

namespace engine::snap_scroll {

class ScrollView;

// A view's cell: made from the view's cell template, initialised once, then bound to one item
// after another as the view scrolls. The kit calls the hooks; a cell type overrides the ones it
// needs.
class Cell : public Component {
 public:
  // The item (a grid's row group: the row) it was last bound to; -1 before its first binding.
  int index() const { return index_; }
  // The view it belongs to; absent for a cell no view made.
  Ref<ScrollView> view() const { return view_; }
  // Set by the kit when it binds the cell.
  void Attach(ScrollView* view, int index);

  // Once, when the view has made the cell.
  virtual void Initialize() {}
  // Each time the cell is bound to an item.
  virtual void UpdateContent(int index) { (void)index; }
  // A plain view's cell, each time the view moves: its place in the view's window (0 at its start,
  // 1 at its end). The cell places itself.
  virtual void UpdatePosition(float position) { (void)position; }
  // A list's or a grid's cell, each time the view has placed it: its centre's place across the
  // viewport (0 at the start edge, 1 at the end edge) and its anchored position along the axis.
  virtual void UpdatePlacedPosition(float normalizedPosition, float localPosition) {
    (void)normalizedPosition, (void)localPosition;
  }

 private:
  int index_ = -1;
  Ref<ScrollView> view_;
};

}  // namespace engine::snap_scroll
