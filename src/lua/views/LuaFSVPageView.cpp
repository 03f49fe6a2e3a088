/*
 * Moves Lua pages with a scroller: a reload gives the item count to both the view and the
 * scroller, and scrolls and jumps select the page before moving the scroller. From Start on, the
 * scroller's value moves the pages and its selection goes through the same UpdateSelection, which
 * ignores an index already selected.
 */
#include "lua/views/LuaFSVPageView.h"

namespace Runtime {

LuaFSVPageView::Scroller& LuaFSVPageView::TheScroller() {
  if (!scroller) scroller = &engine::snap_scroll::ScrollerOn(*gameObject());
  return *scroller;
}

void LuaFSVPageView::ReloadLuaData(const std::vector<engine::LuaRef>& datas) {
  ReloadData(WrapLuaItems(datas));
}

void LuaFSVPageView::ReloadData(LuaFSVItems items) {
  // Stored first, so that pages asking ItemAt during UpdateContents find the new items.
  items_ = std::move(items);
  auto count = static_cast<int>(items_.size());
  UpdateContents(count);
  TheScroller().setTotalCount(count);
}

bool LuaFSVPageView::Selectable(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) && index != context_.SelectedIndex;
}

void LuaFSVPageView::UpdateSelection(int index) {
  if (index == context_.SelectedIndex) return;
  // Stored before the callback, so that a handler selecting the same index again stops at the test
  // above.
  context_.SelectedIndex = index;
  if (onSelectionChanged) onSelectionChanged(index);
}

void LuaFSVPageView::ScrollTo(int index, float duration, Ease ease, Callback onComplete) {
  if (!Selectable(index)) return;
  // Selected before the move: if the scroller then reports this index, onSelectionChanged is not
  // called twice.
  UpdateSelection(index);
  // Positions count in pages: page 2 lies at 2.0.
  TheScroller().ScrollTo(static_cast<float>(index), duration, ease, std::move(onComplete));
}

void LuaFSVPageView::JumpTo(int index) {
  if (!Selectable(index)) return;
  UpdateSelection(index);
  TheScroller().JumpTo(static_cast<float>(index));
}

void LuaFSVPageView::CellClicked(int index) const {
  if (context_.OnCellClicked) context_.OnCellClicked(index);
}

std::shared_ptr<LuaFSVItemData> LuaFSVPageView::ItemAt(int index) const { return LuaItemAt(items_, index); }

void LuaFSVPageView::Start() {
  ScrollView::Start();
  // Detaches the handlers of an earlier start before their tokens are overwritten.
  StopListening();
  Scroller& wired = TheScroller();
  // Remembered apart from the public `scroller`, which may be replaced later: the tokens belong to
  // this one.
  listened_ = &wired;
  positionToken_ = wired.onValueChanged().Add([this](float position) { UpdatePosition(position); });
  selectionToken_ = wired.onSelectionChanged().Add([this](int index) { UpdateSelection(index); });
  drags_.Listen(wired);
  // A jump made before the start moved the scroller only.
  if (wired.position() != currentPosition()) UpdatePosition(wired.position());
}

void LuaFSVPageView::StopListening() {
  if (auto* wired = listened_.get()) {
    wired->onValueChanged().Remove(positionToken_);
    wired->onSelectionChanged().Remove(selectionToken_);
  }
  listened_ = nullptr;
}

void LuaFSVPageView::OnDestroy() {
  StopListening();
  drags_.Stop();
}

}  // namespace Runtime
