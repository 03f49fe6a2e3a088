#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/lua_ref.h"
#include "engine/snap_scroll/scroll_view.h"
#include "engine/snap_scroll/scroller.h"
#include "lua/views/LuaFSVCellSource.h"
#include "lua/views/LuaFSVItems.h"
#include "lua/views/LuaFSVPageViewContext.h"
#include "lua/views/ScrollerDrags.h"

namespace Runtime {

// A snapping carousel of Lua pages (LuaFSVPageViewCell) on the kit's plain view, moved by its
// scroller: from the view's start, the scroller's position moves the pages and its selection
// selects. Pages place themselves from Lua. Nothing here waits for the view's set-up.
class LuaFSVPageView : public engine::snap_scroll::ScrollView, public LuaFSVCellSource {
 public:
  using Scroller = engine::snap_scroll::Scroller;
  using Ease = engine::snap_scroll::Ease;
  using Callback = std::function<void()>;

  // The view's own object's scroller (added when it has none) unless one is set.
  engine::Ref<Scroller> scroller;
  std::function<void(int)> onSelectionChanged;

  void SetLuaInstance(engine::LuaRef instance) { context_.LuaPageViewInstance = std::move(instance); }
  void SetCellClicked(std::function<void(int)> callback) { context_.OnCellClicked = std::move(callback); }
  void SetSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
  void SetStartDrag(Callback callback) { drags_.SetStart(std::move(callback)); }
  void SetEndDrag(Callback callback) { drags_.SetEnd(std::move(callback)); }

  // Each table wrapped in an item, then ReloadData.
  void ReloadLuaData(const std::vector<engine::LuaRef>& datas);
  // The pages and the scroller's count, at once.
  void ReloadData(LuaFSVItems items);
  // Both ignored for an index outside the pages or the selected one (`onComplete` is then never
  // called).
  void ScrollTo(int index, float duration, Ease ease, Callback onComplete);
  void JumpTo(int index);
  int SelectedIndex() const { return context_.SelectedIndex; }

  const LuaFSVPageViewContext& context() const { return context_; }
  const engine::LuaRef& luaViewInstance() const override { return context_.LuaPageViewInstance; }
  void CellClicked(int index) const override;
  std::shared_ptr<LuaFSVItemData> ItemAt(int index) const override;

  void Start() override;
  void OnDestroy() override;

 private:
  Scroller& TheScroller();
  bool Selectable(int index) const;
  void UpdateSelection(int index);
  void StopListening();

  LuaFSVItems items_;
  LuaFSVPageViewContext context_;
  ScrollerDrags drags_;
  engine::Ref<Scroller> listened_;
  engine::Event<float>::Token positionToken_ = 0;
  engine::Event<int>::Token selectionToken_ = 0;
};

}  // namespace Runtime
