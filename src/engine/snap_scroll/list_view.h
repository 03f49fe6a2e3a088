#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/snap_scroll/ease.h"
#include "engine/snap_scroll/scroll_view.h"
#include "engine/snap_scroll/scroller.h"

namespace engine::snap_scroll {

// A list of cells of one size along its scroller's axis, laid out from the container's start
// edge (the top of a vertical list, the left of a horizontal one) and moved by the scroller (its
// own object's unless one is set; one is added when there is none). The scroller's position is the
// number of cells scrolled past the start edge. The kit places each cell by its anchored position
// along the axis, its anchor and pivot there at the container's centre.
class ListView : public ScrollView {
 public:
  // The cells' extent along the axis, in the container's units (at least 1).
  float cellSize() const { return cellSize_; }
  void setCellSize(float size) { cellSize_ = size >= 1 ? size : 1; }
  Ref<Scroller> scroller() const { return scroller_; }
  void setScroller(Scroller* scroller);

  // Animates the scroller until the cell of item `index` is at `alignment` of the viewport's free
  // room (0 at the start edge, 0.5 in the middle, 1 at the end edge), kept in the scrollable range;
  // `onComplete` runs when it gets there (see Scroller::ScrollTo).
  void ScrollTo(int index, float duration, Ease ease, float alignment, std::function<void()> onComplete = {});
  // The same at once.
  void JumpTo(int index, float alignment);

  void OnDestroy() override;

 protected:
  void Initialize() override;
  void OnLayout() override;
  Slots VisibleSlots(float position) const override;
  void Place(Cell& cell, int slot, float position) override;
  Cell* MakeCell() override;

  // The slot that shows item `index`.
  virtual int SlotOf(int index) const { return index; }
  // Puts `object` at slot's place along the axis; the cell's viewport place and anchored position.
  std::pair<float, float> PlaceAlongAxis(GameObject& object, int slot, float position) const;
  bool vertical() const;
  // Anchors `object` at the container's centre along the axis, where the kit places it.
  void AnchorAlongAxis(GameObject& object) const;

 private:
  float ViewportLength() const;
  float CellsInView() const { return ViewportLength() / cellSize_; }
  float ScrollerPosition(int index, float alignment) const;
  Scroller& TheScroller();

  float cellSize_ = 100;
  Ref<Scroller> scroller_;
  Event<float>::Token positionToken_ = 0;
};

}  // namespace engine::snap_scroll
