/*
 * Drives a list of Lua items: a reload replaces the items and hands their count to the kit, while
 * scrolls and jumps select the target and then move the list. Before the view is initialized, a
 * coroutine puts this work off to the end of the frame. Drag callbacks are fired by handlers that
 * Initialize adds to the scroller and OnDestroy removes.
 */
#include "lua/views/LuaFSVListView.h"

namespace Runtime {

void LuaFSVListView::SetStartDrag(Callback callback) { startDrag_ = std::move(callback); }

void LuaFSVListView::SetEndDrag(Callback callback) { endDrag_ = std::move(callback); }

void LuaFSVListView::Initialize() {
  ListView::Initialize();
  // The callbacks are read when the drag happens, so setting them later needs no new wiring.
  startToken_ = scroller()->onBeginDrag().Add([this] {
    if (startDrag_) startDrag_();
  });
  endToken_ = scroller()->onEndDrag().Add([this] {
    if (endDrag_) endDrag_();
  });
}

void LuaFSVListView::OnDestroy() {
  if (auto s = scroller()) {
    s->onBeginDrag().Remove(startToken_);
    s->onEndDrag().Remove(endToken_);
  }
  ListView::OnDestroy();
}

void LuaFSVListView::ReloadData(const std::vector<engine::LuaRef>& datas) {
  Items items;
  items.reserve(datas.size());
  for (const auto& data : datas) items.push_back(std::make_shared<LuaFSVItemData>(LuaFSVItemData{data}));
  // Stored before the checks below: if 3 items and then 5 arrive before the set-up, one routine
  // runs and delivers 5.
  itemDatas = std::move(items);
  if (initialized()) return Deliver();
  if (delivering_) return;  // the routine already waiting delivers the list of its moment
  delivering_ = true;
  StartCoroutine(DeliverAtEndOfFrame());
}

engine::Routine LuaFSVListView::DeliverAtEndOfFrame() {
  co_await engine::EndOfFrame();
  // Cleared before the delivery, so that the flag cannot hold back a reload made during it.
  delivering_ = false;
  Deliver();
}

void LuaFSVListView::Deliver() { UpdateContents(itemDatas ? static_cast<int>(itemDatas->size()) : 0); }

std::shared_ptr<LuaFSVItemData> LuaFSVListView::ItemAt(int index) const {
  if (!itemDatas || index < 0 || index >= static_cast<int>(itemDatas->size())) return nullptr;
  return (*itemDatas)[index];
}

void LuaFSVListView::Select(int index) {
  if (index == context_.SelectedIndex) return;
  // Set before the refresh, so that code run by it already sees the new index.
  context_.SelectedIndex = index;
  Refresh();
}

void LuaFSVListView::ScrollTo(int index, float duration, Ease ease, Alignment alignment,
                              Callback onComplete) {
  // Tested at the call, not when a postponed step runs: two early scrolls to item 4 both pass, and
  // the second skips the selection but still scrolls.
  if (index < 0 || index == context_.SelectedIndex) return;
  auto step = [this, index, duration, ease, alignment, onComplete = std::move(onComplete)] {
    Select(index);
    ListView::ScrollTo(index, duration, ease, AlignmentFraction(alignment), onComplete);
  };
  if (initialized()) return step();
  StartCoroutine(AtEndOfFrame(std::move(step)));
}

// Has no selection test of its own: a jump to the selected item skips the refresh but still moves
// the list.
void LuaFSVListView::JumpTo(int index, Alignment alignment) {
  auto step = [this, index, alignment] {
    Select(index);
    ListView::JumpTo(index, AlignmentFraction(alignment));
  };
  if (initialized()) return step();
  StartCoroutine(AtEndOfFrame(std::move(step)));
}

// Takes the step by value so that the coroutine's frame owns it; a reference would dangle once the
// caller has returned.
engine::Routine LuaFSVListView::AtEndOfFrame(std::function<void()> step) {
  co_await engine::EndOfFrame();
  step();
}

}  // namespace Runtime
