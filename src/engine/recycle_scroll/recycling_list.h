#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/recycle_scroll/item_count_sink.h"
#include "engine/recycle_scroll/item_sizes.h"
#include "engine/recycle_scroll/list_params.h"
#include "engine/recycle_scroll/smooth_scroll.h"
#include "engine/recycle_scroll/views_holder.h"

namespace engine {

// A scrolling list in which only the visible items have views. Holders are made from a template
// under the content container when an item comes into view and no free holder fits it, bound to
// the item, and recycled for the items that come into view as others leave it; the ones left over
// are disabled and kept. Sizes along the axis start at the default and may be measured from the
// views (the two-pass computation). The scroll offset is the distance from the content's start to
// the viewport's; with a content container it is the content's anchored position (y for vertical
// lists, -x for horizontal ones), which a scroll rect may move, and it is read every late update.
// A ScrollRect on the list's object drives it: its content is the list's content (unless one is
// set), its viewport's extent the list's, and its moves are read as they happen; a drag cancels a
// smooth scroll, and a change of count stops a fling unless the change keeps the velocity.
// Derived lists say how holders are made and bound.
class ScrollRect;

class RecyclingList : public Component, public ItemCountSink {
 public:
  ~RecyclingList() override;

  // Read when the list starts; changing them later needs a reset of the items.
  RecyclingListParams& params() { return params_; }
  const RecyclingListParams& params() const { return params_; }
  // The list has started and lays out its views.
  bool initialized() const { return started_; }

  // Item count changes, from the data store or a derived list. Indexes out of range throw
  // std::out_of_range.
  void InsertItems(int index, int count, CountChange change = {}) override;
  void RemoveItems(int index, int count, CountChange change = {}) override;
  void ResetItems(int count, CountChange change = {}) override;
  int itemsCount() const { return sizes_.count(); }

  float viewportExtent() const { return extent_; }
  // A new extent rebuilds the layout: OnScrollViewSizeChanged runs first, then every visible item
  // is bound again.
  void SetViewportExtent(float extent);
  double scrollOffset() const { return offset_; }
  // Moves the content (kept as given: a scroll rect may pull it past the edges).
  void SetScrollOffset(double offset);
  // From the first item's start (with the padding) to the last one's end.
  double contentSize() const;
  // The largest offset that keeps the viewport within the content.
  double maxScrollOffset() const;

  // Places the item at once: the point at `itemPivot` (0 its start, 1 its end) of the item at
  // `viewportOffset` (0 the viewport's start, 1 its end).
  void SkipTo(int itemIndex, float viewportOffset = 0, float itemPivot = 0);
  // The same over `duration` seconds of game time; `onDone` gets true when it arrived, false
  // when it was cancelled (by another scroll or a skip). A non-positive duration skips.
  void SmoothScrollTo(int itemIndex, float duration, float viewportOffset = 0, float itemPivot = 0,
                      std::function<void(bool)> onDone = {});
  bool smoothScrolling() const { return smooth_.active(); }
  void CancelSmoothScroll();

  // Asked while binding: after this pass, the holders marked for rebuild are measured (their
  // PreferredSize when `preferContentSize`), their items take the new sizes, and visibility is
  // computed again with them, until no visible item waits for measuring.
  void ScheduleComputeVisibilityTwinPass(bool preferContentSize = true);
  // Every visible holder is bound again (the items changed in place).
  void Refresh();

  double ItemSize(int itemIndex) const;
  // In content space, from the content's start.
  double ItemStart(int itemIndex) const;
  // Sets an item's size and lays the views out again.
  void RequestItemSize(int itemIndex, double size);

  int visibleCount() const { return static_cast<int>(active_.size()); }
  // In layout order.
  ItemViewsHolder& visibleHolder(int position) const { return *active_[position]; }
  // The first visible holder bound to the item, or null.
  ItemViewsHolder* HolderForItem(int itemIndex) const;
  // Disabled holders kept for reuse.
  int pooledCount() const { return static_cast<int>(pool_.size()); }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  // A new holder for the item, built with ItemViewsHolder::Init (the item template under the
  // content by default is the derived list's choice).
  virtual std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int itemIndex) = 0;
  // Fills the holder's views from its item (holder.itemIndex()).
  virtual void UpdateViewsHolder(ItemViewsHolder& holder) = 0;
  // Whether a free holder may show the item; by default every holder fits every item.
  virtual bool IsRecyclable(const ItemViewsHolder& holder, int itemIndex) const;
  // The holder leaves its item: it is rebound to `newItemIndex`, or disabled when that is -1.
  virtual void OnBeforeRecycleOrDisableViewsHolder(ItemViewsHolder& holder, int newItemIndex);
  // A two-pass computation measured the item at another size.
  virtual void OnItemSizeChanged(int itemIndex, double oldSize, double newSize);
  // The viewport's extent changed; the layout is rebuilt after this.
  virtual void OnScrollViewSizeChanged() {}
  // The holder's views are about to be destroyed; by default tells the holder.
  virtual void OnBeforeDestroyViewsHolder(ItemViewsHolder& holder);

 private:
  using Holders = std::deque<std::unique_ptr<ItemViewsHolder>>;
  struct SlotRange {
    long long first = 0, last = -1;
  };

  double SlotStart(long long slot) const;
  int ItemOfSlot(long long slot) const;
  SlotRange VisibleSlots() const;
  double TargetOffset(int itemIndex, float viewportOffset, float itemPivot) const;
  double Clamped(double offset) const;

  // Brings the holders in line with the visible range; holders bound to the same item keep their
  // binding.
  void ComputeVisibility();
  void UpdateVisible();
  void Fill(SlotRange range, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving);
  void ExtendFront(long long slot, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving);
  void ExtendBack(long long slot, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving);
  std::unique_ptr<ItemViewsHolder> Bound(long long slot,
                                         std::vector<std::unique_ptr<ItemViewsHolder>>& leaving);
  std::unique_ptr<ItemViewsHolder> Obtain(int itemIndex,
                                          std::vector<std::unique_ptr<ItemViewsHolder>>& leaving);
  void Disable(std::vector<std::unique_ptr<ItemViewsHolder>>& leaving);
  void RunTwinPasses();
  bool MeasurePending();
  // Every holder leaves its slot; with `keepBindings` each keeps the item it shows.
  std::vector<std::unique_ptr<ItemViewsHolder>> ReleaseActive(bool keepBindings);
  void Relayout(std::vector<std::unique_ptr<ItemViewsHolder>> leaving);
  void AfterCountChange(double previousContent, CountChange change,
                        std::vector<std::unique_ptr<ItemViewsHolder>> leaving);

  void Place(ItemViewsHolder& holder) const;
  void PlaceContent() const;
  void ApplyOffset(double offset);
  void ReadOffset();
  void ShiftSlots(long long by);
  void ApplySmoothScroll(double dt);
  void DestroyHolder(ItemViewsHolder& holder);
  void LinkScrollRect();
  // The extent of the scroll rect's viewport along the axis, when there is one.
  std::optional<float> ScrollRectExtent() const;
  void FollowScrollRect();

  RecyclingListParams params_;
  ItemSizes sizes_;
  float extent_ = 0;
  double offset_ = 0;
  Holders active_;
  std::vector<std::unique_ptr<ItemViewsHolder>> pool_;
  SlotRange filling_;  // the range being filled
  SmoothScroll smooth_;
  Ref<ScrollRect> scrollRect_;
  Event<Vector2>::Token scrollToken_ = 0;
  bool started_ = false;
  bool twinPassPending_ = false;
  bool preferContentSize_ = true;
};

}  // namespace engine
