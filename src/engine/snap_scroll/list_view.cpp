/*
 * Connects a scroller to the windowing core and places cells in container units. A change of the
 * scroller's position raises its event, which runs UpdatePosition and so a layout; each layout
 * first hands the slot count and view size back to the scroller, whose range depends on them. The
 * subscription is held by one token, where zero means not subscribed.
 */
#include "engine/snap_scroll/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::snap_scroll {

void ListView::setScroller(Scroller* scroller) {
  if (scroller_ == scroller) return;
  // The handler captures this view, so the old scroller must let go of it before the pointer is
  // replaced.
  if (Scroller* old = scroller_; old && positionToken_) old->onValueChanged().Remove(positionToken_);
  positionToken_ = 0;
  scroller_ = scroller;
  // Before initialisation only the pointer is stored; Initialize subscribes later.
  if (scroller && initialized())
    positionToken_ = scroller->onValueChanged().Add([this](float position) { UpdatePosition(position); });
}

Scroller& ListView::TheScroller() {
  if (!scroller_) setScroller(&ScrollerOn(*gameObject()));
  return *scroller_;
}

void ListView::Initialize() {
  Scroller& scroller = TheScroller();
  // TheScroller may have subscribed already, because the initialized flag is set before this runs
  // and setScroller then adds the handler itself. Without the check each change would lay out
  // twice.
  if (!positionToken_)
    positionToken_ = scroller.onValueChanged().Add([this](float position) { UpdatePosition(position); });
}

void ListView::OnDestroy() {
  if (Scroller* scroller = scroller_; scroller && positionToken_)
    scroller->onValueChanged().Remove(positionToken_);
  positionToken_ = 0;
}

bool ListView::vertical() const {
  Scroller* scroller = scroller_;
  return !scroller || scroller->scrollDirection() == Scroller::Direction::Vertical;
}

float ListView::ViewportLength() const {
  GameObject* container = cellContainer();
  if (!container) return 0;
  Rect rect = WorldFrameOf(*container).rect;
  return vertical() ? rect.height : rect.width;
}

void ListView::OnLayout() {
  Scroller& scroller = TheScroller();
  scroller.setTotalCount(SlotCount());
  scroller.setViewSize(CellsInView());
}

ScrollView::Slots ListView::VisibleSlots(float position) const {
  // Slot s covers s - position to s - position + 1 cells from the start edge.
  return {std::floor(position), std::ceil(position + CellsInView()) - 1};
}

std::pair<float, float> ListView::PlaceAlongAxis(GameObject& object, int slot, float position) const {
  float length = ViewportLength();
  // The cell's centre, measured from the start edge. In a container 300 long with cells of 100,
  // slot 0 at position 0 has its centre at 50, so normalized is 1/6 and local is 100 in a vertical
  // list (y grows upward) or -100 in a horizontal one.
  float centre = (static_cast<float>(slot) - position + 0.5f) * cellSize_;
  float normalized = length > 0 ? centre / length : 0;
  float local = vertical() ? length / 2 - centre : centre - length / 2;
  Vector2& anchored = object.transform().anchoredPosition;
  (vertical() ? anchored.y : anchored.x) = local;
  return {normalized, local};
}

void ListView::Place(Cell& cell, int slot, float position) {
  auto [normalized, local] = PlaceAlongAxis(*cell.gameObject(), slot, position);
  Guarded("scroll view cell",
          [&, normalized = normalized, local = local] { cell.UpdatePlacedPosition(normalized, local); });
}

void ListView::AnchorAlongAxis(GameObject& object) const {
  Transform& transform = object.transform();
  if (vertical()) {
    transform.anchorMin.y = transform.anchorMax.y = transform.pivot.y = 0.5f;
  } else {
    transform.anchorMin.x = transform.anchorMax.x = transform.pivot.x = 0.5f;
  }
}

Cell* ListView::MakeCell() {
  Cell* cell = ScrollView::MakeCell();
  if (cell) AnchorAlongAxis(*cell->gameObject());
  return cell;
}

float ListView::ScrollerPosition(int index, float alignment) const {
  // Free room is the view less one cell: for slot 5 in the middle of a 3-cell view, 5 - 0.5 * 2 =
  // 4, which leaves slots 4 and 6 on either side.
  return static_cast<float>(SlotOf(index)) - alignment * (CellsInView() - 1);
}

void ListView::ScrollTo(int index, float duration, Ease ease, float alignment,
                        std::function<void()> onComplete) {
  EnsureInitialized();
  // The scroller clamps the target against its count and view size, so both are refreshed first;
  // after a change not yet laid out it would clamp to the old range.
  OnLayout();
  TheScroller().ScrollTo(ScrollerPosition(index, alignment), duration, ease, std::move(onComplete));
}

void ListView::JumpTo(int index, float alignment) {
  EnsureInitialized();
  OnLayout();
  TheScroller().JumpTo(ScrollerPosition(index, alignment));
}

}  // namespace engine::snap_scroll
