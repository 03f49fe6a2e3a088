#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/lua_ref.h"
#include "engine/routine.h"
#include "engine/snap_scroll/list_view.h"
#include "lua/views/Alignment.h"
#include "lua/views/LuaFSVItemData.h"
#include "lua/views/LuaFSVListViewContext.h"

namespace Runtime {

// A snapping list of Lua cells (LuaFSVListViewCell) of one size, its items tables from Lua. Until
// the kit has set the view up, reloads, scrolls and jumps wait for the end of the frame.
class LuaFSVListView : public engine::snap_scroll::ListView {
 public:
  using Items = std::vector<std::shared_ptr<LuaFSVItemData>>;
  using Ease = engine::snap_scroll::Ease;
  using Callback = std::function<void()>;

  // Absent until the first reload.
  std::optional<Items> itemDatas;

  void SetLuaInstance(engine::LuaRef instance) { context_.LuaListViewInstance = std::move(instance); }
  void SetCellClicked(std::function<void(int)> callback) { context_.OnCellClicked = std::move(callback); }
  void SetStartDrag(Callback callback);
  void SetEndDrag(Callback callback);
  void ReloadData(const std::vector<engine::LuaRef>& datas);
  void ScrollTo(int index, float duration, Ease ease, Alignment alignment, Callback onComplete);
  void JumpTo(int index, Alignment alignment);
  int SelectedIndex() const { return context_.SelectedIndex; }

  const LuaFSVListViewContext& context() const { return context_; }
  void OnDestroy() override;
  // The item a cell shows; null outside the items.
  std::shared_ptr<LuaFSVItemData> ItemAt(int index) const;

 protected:
  void Initialize() override;

 private:
  engine::Routine DeliverAtEndOfFrame();
  engine::Routine AtEndOfFrame(std::function<void()> step);
  void Deliver();
  void Select(int index);

  LuaFSVListViewContext context_;
  Callback startDrag_, endDrag_;
  engine::Event<>::Token startToken_ = 0, endToken_ = 0;
  bool delivering_ = false;
};

}  // namespace Runtime
