#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/lua_ref.h"
#include "engine/routine.h"
#include "engine/snap_scroll/ease.h"
#include "lua/views/Alignment.h"
#include "lua/views/AtEndOfFrame.h"
#include "lua/views/LuaFSVCellSource.h"
#include "lua/views/LuaFSVItems.h"
#include "lua/views/ScrollerDrags.h"

namespace Runtime {

// What the list and the grid of Lua cells share, over the kit's view `Kit` (a ListView or one
// derived from it): items from Lua tables, a context (`Context`, whose field `ViewInstance` holds
// the view's Lua object) with the selected index and the click callback, and the scroller's drags
// handed to Lua. Until the kit has set the view up, reloads, scrolls and jumps wait for the end of
// the frame.
template <class Kit, class Context, engine::LuaRef Context::*ViewInstance>
class LuaFSVAxisView : public Kit, public LuaFSVCellSource {
 public:
  using Ease = engine::snap_scroll::Ease;
  using Callback = std::function<void()>;

  // Absent until the first reload.
  std::optional<LuaFSVItems> itemDatas;

  void SetLuaInstance(engine::LuaRef instance) { context_.*ViewInstance = std::move(instance); }
  void SetCellClicked(std::function<void(int)> callback) { context_.OnCellClicked = std::move(callback); }
  void SetStartDrag(Callback callback) { drags_.SetStart(std::move(callback)); }
  void SetEndDrag(Callback callback) { drags_.SetEnd(std::move(callback)); }

  void ReloadData(const std::vector<engine::LuaRef>& datas) {
    itemDatas = WrapLuaItems(datas);
    if (this->initialized()) return Deliver();
    if (delivering_) return;  // the routine already waiting delivers the list of its moment
    delivering_ = true;
    this->StartCoroutine(DeliverAtEndOfFrame());
  }

  // Ignored for a negative index or the selected one (`onComplete` is then never called).
  void ScrollTo(int index, float duration, Ease ease, Alignment alignment, Callback onComplete) {
    if (index < 0 || index == context_.SelectedIndex) return;
    WhenSetUp([this, index, duration, ease, alignment, onComplete = std::move(onComplete)] {
      Select(index);
      Kit::ScrollTo(index, duration, ease, AlignmentFraction(alignment), onComplete);
    });
  }

  void JumpTo(int index, Alignment alignment) {
    WhenSetUp([this, index, alignment] {
      Select(index);
      Kit::JumpTo(index, AlignmentFraction(alignment));
    });
  }

  const Context& context() const { return context_; }

  const engine::LuaRef& luaViewInstance() const override { return context_.*ViewInstance; }
  void CellClicked(int index) const override {
    if (context_.OnCellClicked) context_.OnCellClicked(index);
  }
  std::shared_ptr<LuaFSVItemData> ItemAt(int index) const override {
    return itemDatas ? LuaItemAt(*itemDatas, index) : nullptr;
  }

  void OnDestroy() override {
    drags_.Stop();
    Kit::OnDestroy();
  }

 protected:
  void Initialize() override {
    Kit::Initialize();
    drags_.Listen(*this->scroller());
  }

 private:
  void WhenSetUp(std::function<void()> step) {
    if (this->initialized()) return step();
    this->StartCoroutine(AtEndOfFrame(std::move(step)));
  }

  engine::Routine DeliverAtEndOfFrame() {
    co_await engine::EndOfFrame();
    delivering_ = false;
    Deliver();
  }

  void Deliver() { this->UpdateContents(itemDatas ? static_cast<int>(itemDatas->size()) : 0); }

  void Select(int index) {
    if (index == context_.SelectedIndex) return;
    context_.SelectedIndex = index;
    this->Refresh();
  }

  Context context_;
  ScrollerDrags drags_;
  bool delivering_ = false;
};

}  // namespace Runtime
