/*
 * Keeps holders only for the slots that meet the viewport. A slot is a position in the layout: the
 * item's index in a plain list, and in a looping one an index that runs on through the repeats.
 * Each change of offset, size or count works out the visible slots, moves the holders that fell
 * outside into a "leaving" list, fills the gaps from that list, the pool or a new holder, and
 * disables the rest. Binding may ask for measuring, which repeats the layout with the new sizes.
 * Active holders stay in consecutive slot order, which the trimming and filling at both ends rely
 * on.
 */
#include "engine/recycle_scroll/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/recycle_scroll/item_range.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

// Rounds towards negative infinity, where plain division rounds towards zero: with 5 items slot -1
// gives cycle -1, not 0, so it falls on item 4 of the repeat before.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

RecyclingList::~RecyclingList() = default;

// --- Geometry ---

double RecyclingList::SlotStart(long long slot) const {
  // Padding shifts a plain list only. In a loop, slot 7 of 5 items starts one cycle plus the start
  // of item 2. The loop branch divides by the item count, so it needs at least one item.
  if (!params_.loop) return params_.paddingStart + sizes_.Start(static_cast<int>(slot));
  long long n = sizes_.count(), cycles = FloorDiv(slot, n);
  return cycles * sizes_.Cycle() + sizes_.Start(static_cast<int>(slot - cycles * n));
}

int RecyclingList::ItemOfSlot(long long slot) const {
  if (!params_.loop) return static_cast<int>(slot);
  long long n = sizes_.count();
  return static_cast<int>(slot - FloorDiv(slot, n) * n);
}

RecyclingList::SlotRange RecyclingList::VisibleSlots() const {
  int n = sizes_.count();
  // The default range ends before it starts, so the filling loops do nothing.
  if (n == 0) return {};
  if (!params_.loop) {
    return {sizes_.IndexAt(offset_ - params_.paddingStart),
            sizes_.IndexAt(offset_ + extent_ - params_.paddingStart)};
  }
  // The offset lies within the first cycle; the viewport may span several.
  SlotRange range{sizes_.IndexAt(offset_), 0};
  range.last = range.first;
  // With a cycle of no length the search below would never reach the viewport's end, so each item
  // is shown once.
  if (sizes_.Cycle() <= 0) return {0, n - 1};
  while (SlotStart(range.last + 1) < offset_ + extent_) ++range.last;
  return range;
}

double RecyclingList::contentSize() const {
  if (params_.loop) return sizes_.Cycle();
  return params_.paddingStart + sizes_.Span() + params_.paddingEnd;
}

double RecyclingList::maxScrollOffset() const { return std::max(0.0, contentSize() - extent_); }

double RecyclingList::Clamped(double offset) const {
  return params_.loop ? offset : std::clamp(offset, 0.0, maxScrollOffset());
}

double RecyclingList::TargetOffset(int itemIndex, float viewportOffset, float itemPivot) const {
  // An item at 500 of size 100, with pivot 0.5 at the middle of a 400 viewport, gives 500 + 50 -
  // 200 = 350. A plain list then limits this to the scrollable range; a loop leaves it as it is.
  return Clamped(ItemStart(itemIndex) + itemPivot * sizes_.Size(itemIndex) - viewportOffset * extent_);
}

double RecyclingList::ItemSize(int itemIndex) const {
  CheckItemIndex(itemIndex, itemsCount());
  return sizes_.Size(itemIndex);
}

double RecyclingList::ItemStart(int itemIndex) const {
  CheckItemIndex(itemIndex, itemsCount());
  return (params_.loop ? 0 : params_.paddingStart) + sizes_.Start(itemIndex);
}

// --- Placing views ---

void RecyclingList::Place(ItemViewsHolder& holder) const {
  Transform& t = holder.root()->transform();
  float start = static_cast<float>(SlotStart(holder.slot_));
  float size = static_cast<float>(sizes_.Size(holder.itemIndex()));
  // The view stretches across the list and is pinned to the content's start. Anchored y grows
  // upwards, so items further down a vertical list get a negative y.
  if (params_.axis == ScrollAxis::Vertical) {
    t.anchorMin = {0, 1}, t.anchorMax = {1, 1}, t.pivot = {0.5f, 1};
    t.anchoredPosition = {0, -start};
    t.sizeDelta.y = size;
  } else {
    t.anchorMin = {0, 0}, t.anchorMax = {0, 1}, t.pivot = {0, 0.5f};
    t.anchoredPosition = {start, 0};
    t.sizeDelta.x = size;
  }
}

void RecyclingList::PlaceContent() const {
  GameObject* content = params_.content.get();
  if (!content) return;
  Transform& t = content->transform();
  float size = static_cast<float>(contentSize());
  if (params_.axis == ScrollAxis::Vertical) {
    t.anchorMin = {0, 1}, t.anchorMax = {1, 1}, t.pivot = {0.5f, 1};
    t.sizeDelta.y = size;
    // The offset is written here as well, because this also runs after the content's size has
    // changed.
    t.anchoredPosition.y = static_cast<float>(offset_);
  } else {
    t.anchorMin = {0, 0}, t.anchorMax = {0, 1}, t.pivot = {0, 0.5f};
    t.sizeDelta.x = size;
    t.anchoredPosition.x = static_cast<float>(-offset_);
  }
}

// The shift is a multiple of the item count, so each holder still shows the same item and needs
// only a new place, not a new binding.
void RecyclingList::ShiftSlots(long long by) {
  for (auto& holder : active_) {
    holder->slot_ += by;
    Place(*holder);
  }
}

// In a loop with a cycle of 500 an offset of 1200 becomes 200, and the slots drop by two rounds of
// items; -30 becomes 470 and they rise by one. The smooth scroll is shifted by the same distance,
// or its path would jump at the wrap.
void RecyclingList::ApplyOffset(double offset) {
  if (params_.loop && sizes_.Cycle() > 0) {
    // Kept within the first cycle, the views moved with it, so the offset never grows without end.
    auto cycles = static_cast<long long>(std::floor(offset / sizes_.Cycle()));
    if (cycles != 0) {
      offset -= cycles * sizes_.Cycle();
      smooth_.Shift(-cycles * sizes_.Cycle());
      ShiftSlots(-cycles * sizes_.count());
    }
  }
  offset_ = offset;
  if (GameObject* content = params_.content.get()) {
    Vector2& position = content->transform().anchoredPosition;
    (params_.axis == ScrollAxis::Vertical ? position.y : position.x) =
        static_cast<float>(params_.axis == ScrollAxis::Vertical ? offset_ : -offset_);
  }
}

void RecyclingList::ReadOffset() {
  GameObject* content = params_.content.get();
  if (!content) return;
  const Vector2& position = content->transform().anchoredPosition;
  double read = params_.axis == ScrollAxis::Vertical ? position.y : -position.x;
  // The content holds the offset as a float: only a real move replaces the exact one.
  if (static_cast<float>(read) != static_cast<float>(offset_)) ApplyOffset(read);
}

// --- Visibility ---

void RecyclingList::ComputeVisibility() {
  if (!started_) return;
  UpdateVisible();
  if (twinPassPending_) RunTwinPasses();
}

void RecyclingList::UpdateVisible() {
  // Obtain reads filling_ to tell which leaving holders are still needed further on.
  SlotRange range = filling_ = VisibleSlots();
  std::vector<std::unique_ptr<ItemViewsHolder>> leaving;
  // After a jump past the whole range this loop empties the list from the front, whichever way the
  // jump went; otherwise it stops at the first slot still visible and the next loop trims the
  // back.
  while (!active_.empty() && (active_.front()->slot_ < range.first || active_.front()->slot_ > range.last)) {
    leaving.push_back(std::move(active_.front()));
    active_.pop_front();
  }
  while (!active_.empty() && (active_.back()->slot_ > range.last || active_.back()->slot_ < range.first)) {
    leaving.push_back(std::move(active_.back()));
    active_.pop_back();
  }
  // Filling comes before disabling, so a holder that left one end can serve the other without
  // being switched off and on.
  Fill(range, leaving);
  Disable(leaving);
}

void RecyclingList::Fill(SlotRange range, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving) {
  if (range.last < range.first) return;
  if (active_.empty()) {
    for (long long slot = range.first; slot <= range.last; ++slot) ExtendBack(slot, leaving);
    return;
  }
  // Goes outwards from the current front, since each new holder is pushed before the last; going
  // upwards would reverse the slot order.
  for (long long slot = active_.front()->slot_ - 1; slot >= range.first; --slot) ExtendFront(slot, leaving);
  for (long long slot = active_.back()->slot_ + 1; slot <= range.last; ++slot) ExtendBack(slot, leaving);
}

void RecyclingList::ExtendFront(long long slot, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving) {
  active_.push_front(Bound(slot, leaving));
}

void RecyclingList::ExtendBack(long long slot, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving) {
  active_.push_back(Bound(slot, leaving));
}

std::unique_ptr<ItemViewsHolder> RecyclingList::Bound(
    long long slot, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving) {
  int item = ItemOfSlot(slot);
  // A holder that still shows the item keeps its binding.
  for (auto& holder : leaving) {
    // The slot must match as well as the item, because a loop can show one item in several slots
    // at once.
    if (holder && holder->itemIndex() == item && holder->slot_ == slot) {
      auto kept = std::move(holder);
      // Drops the entry just moved from; Obtain and Disable dereference every entry that remains.
      std::erase(leaving, nullptr);
      // Sizes or earlier items may have changed, so the kept holder is placed again though not
      // bound again.
      Place(*kept);
      return kept;
    }
  }
  auto holder = Obtain(item, leaving);
  // Item and slot are set first: Place reads both, and UpdateViewsHolder reads the item.
  holder->setItemIndex(item);
  holder->slot_ = slot;
  Place(*holder);
  UpdateViewsHolder(*holder);
  return holder;
}

// Tries the leaving holders first, then the pool, and creates one last. The recycle hook runs only
// for a leaving holder; a pooled one had its call when it was disabled.
std::unique_ptr<ItemViewsHolder> RecyclingList::Obtain(
    int itemIndex, std::vector<std::unique_ptr<ItemViewsHolder>>& leaving) {
  for (auto it = leaving.begin(); it != leaving.end(); ++it) {
    // One still shown further on keeps its item.
    bool wanted = (*it)->slot_ >= filling_.first && (*it)->slot_ <= filling_.last;
    if (wanted || !IsRecyclable(**it, itemIndex)) continue;
    auto holder = std::move(*it);
    leaving.erase(it);
    OnBeforeRecycleOrDisableViewsHolder(*holder, itemIndex);
    return holder;
  }
  for (auto it = pool_.begin(); it != pool_.end(); ++it) {
    if (!IsRecyclable(**it, itemIndex)) continue;
    auto holder = std::move(*it);
    pool_.erase(it);
    // Disable switched the pooled views off.
    if (GameObject* root = holder->root()) root->SetActive(true);
    return holder;
  }
  auto holder = CreateViewsHolder(itemIndex);
  // Whatever creation marked is dropped; measuring depends on marks made after this, such as
  // during binding.
  holder->rebuildPending_ = false;
  return holder;
}

void RecyclingList::Disable(std::vector<std::unique_ptr<ItemViewsHolder>>& leaving) {
  for (auto& holder : leaving) {
    // The hook runs while the holder still has its item and its views are still on.
    OnBeforeRecycleOrDisableViewsHolder(*holder, -1);
    if (GameObject* root = holder->root()) root->SetActive(false);
    holder->setItemIndex(-1);
    pool_.push_back(std::move(holder));
  }
  leaving.clear();
}

void RecyclingList::ScheduleComputeVisibilityTwinPass(bool preferContentSize) {
  // Only noted here and acted on once the current pass has finished; with several requests the
  // last preference holds.
  twinPassPending_ = true;
  preferContentSize_ = preferContentSize;
}

void RecyclingList::RunTwinPasses() {
  // Each pass measures the newly bound items once; it ends when a pass brings none into view.
  for (int pass = 0; twinPassPending_ && pass <= itemsCount(); ++pass) {
    // Cleared before the pass, so that a request made while UpdateVisible binds new items starts
    // another one.
    twinPassPending_ = false;
    if (!MeasurePending()) break;
    // New sizes change the content's length and the starts of later items, so both are placed
    // again before the visible range is worked out.
    PlaceContent();
    for (auto& holder : active_) Place(*holder);
    UpdateVisible();
  }
  twinPassPending_ = false;
}

bool RecyclingList::MeasurePending() {
  bool changed = false;
  for (auto& holder : active_) {
    if (!holder->rebuildPending_) continue;
    holder->rebuildPending_ = false;
    // The mark is cleared even when sizes are to stay, so it does not wait for a later pass.
    if (!preferContentSize_) continue;
    int item = holder->itemIndex();
    double size = std::max(0.0f, holder->PreferredSize(params_.axis));
    if (size == sizes_.Size(item)) continue;
    // An item above the viewport grows upwards, so what is on screen stays where it is.
    bool above = SlotStart(holder->slot_) < offset_;
    double old = sizes_.Set(item, size);
    // If an item that starts before the offset grows from 100 to 150, an offset of 300 becomes
    // 350. Wrapping in a loop may renumber the slots here, but it adds or removes no holder, so
    // the loop over them goes on.
    if (above) ApplyOffset(offset_ + size - old);
    changed = true;
    OnItemSizeChanged(item, old, size);
  }
  return changed;
}

// --- Count changes ---

std::vector<std::unique_ptr<ItemViewsHolder>> RecyclingList::ReleaseActive(bool keepBindings) {
  std::vector<std::unique_ptr<ItemViewsHolder>> leaving;
  for (auto& holder : active_) {
    if (!keepBindings) holder->slot_ = -1;  // matches no slot: bound again
    leaving.push_back(std::move(holder));
  }
  active_.clear();
  return leaving;
}

// Expects the active list to be empty, as ReleaseActive leaves it, and builds it from front to
// back. Holders whose slot and item still match are kept by Bound, and the rest are reused or
// disabled.
void RecyclingList::Relayout(std::vector<std::unique_ptr<ItemViewsHolder>> leaving) {
  PlaceContent();
  SlotRange range = filling_ = VisibleSlots();
  for (long long slot = range.first; slot <= range.last; ++slot) ExtendBack(slot, leaving);
  Disable(leaving);
  if (twinPassPending_) RunTwinPasses();
}

void RecyclingList::AfterCountChange(double previousContent, CountChange change,
                                     std::vector<std::unique_ptr<ItemViewsHolder>> leaving) {
  // Called once the sizes have changed, with the content's length from before. Before the list
  // starts only the offset is adjusted.
  CancelSmoothScroll();
  if (ScrollRect* scroll = scrollRect_.get(); scroll && !change.keepVelocity) scroll->StopMovement();
  double offset = offset_;
  // Keeps the distance to the content's end: growing from 1000 to 1200 moves an offset of 300 to
  // 500, before clamping.
  if (change.freezeEndEdge) offset += contentSize() - previousContent;
  ApplyOffset(Clamped(offset));
  if (started_) Relayout(std::move(leaving));
}

void RecyclingList::InsertItems(int index, int count, CountChange change) {
  CheckInsertIndex(index, itemsCount());
  if (count <= 0) return;
  double previous = contentSize();
  bool loop = params_.loop;
  auto leaving = ReleaseActive(!loop);
  // Slot and item move together: with 2 items inserted at 3, the holder of item 5 becomes item 7
  // in slot 7, so Bound can keep it without a new binding.
  for (auto& holder : leaving)
    if (holder->itemIndex() >= index) holder->slot_ = holder->itemIndex_ += count;
  sizes_.Insert(index, count, params_.defaultItemSize);
  AfterCountChange(previous, change, std::move(leaving));
}

void RecyclingList::RemoveItems(int index, int count, CountChange change) {
  CheckItemRange(index, count, itemsCount());
  if (count <= 0) return;
  double previous = contentSize();
  auto leaving = ReleaseActive(!params_.loop);
  // Removing 2 items at 3 turns item 5 into item 3 with its binding intact, while the holders of
  // items 3 and 4 lose their slot and become free for reuse.
  for (auto& holder : leaving) {
    if (holder->itemIndex() >= index + count)
      holder->slot_ = holder->itemIndex_ -= count;
    else if (holder->itemIndex() >= index)
      holder->slot_ = -1;
  }
  sizes_.Remove(index, count);
  AfterCountChange(previous, change, std::move(leaving));
}

// Every size returns to the default, measured ones included, and no holder keeps its binding.
void RecyclingList::ResetItems(int count, CountChange change) {
  if (count < 0) count = 0;
  double previous = contentSize();
  auto leaving = ReleaseActive(false);
  sizes_.Reset(count, params_.defaultItemSize);
  AfterCountChange(previous, change, std::move(leaving));
}

void RecyclingList::Refresh() {
  if (started_) Relayout(ReleaseActive(false));
}

void RecyclingList::RequestItemSize(int itemIndex, double size) {
  CheckItemIndex(itemIndex, itemsCount());
  sizes_.Set(itemIndex, std::max(0.0, size));
  // Bindings are kept, since only places changed. Unlike measuring, this does not move the offset
  // to make up for an item above the viewport.
  if (started_) Relayout(ReleaseActive(true));
}

// --- Scrolling ---

void RecyclingList::SetViewportExtent(float extent) {
  // The extent is passed in on every late update when there is a scroll rect, so without this
  // check every visible item would be bound again each frame.
  if (extent == extent_) return;
  extent_ = extent;
  OnScrollViewSizeChanged();
  Refresh();
}

void RecyclingList::SetScrollOffset(double offset) {
  ApplyOffset(offset);
  ComputeVisibility();
}

void RecyclingList::SkipTo(int itemIndex, float viewportOffset, float itemPivot) {
  CheckItemIndex(itemIndex, itemsCount());
  CancelSmoothScroll();
  SetScrollOffset(TargetOffset(itemIndex, viewportOffset, itemPivot));
  // Items measured on the way may have moved it: once more with their sizes.
  SetScrollOffset(TargetOffset(itemIndex, viewportOffset, itemPivot));
}

void RecyclingList::SmoothScrollTo(int itemIndex, float duration, float viewportOffset, float itemPivot,
                                   std::function<void(bool)> onDone) {
  CheckItemIndex(itemIndex, itemsCount());
  // An earlier scroll is told it was cancelled before the new one begins.
  CancelSmoothScroll();
  if (duration <= 0) {
    SkipTo(itemIndex, viewportOffset, itemPivot);
    if (onDone) onDone(true);
    return;
  }
  // A fling left running would keep moving the content against the animation.
  if (ScrollRect* scroll = scrollRect_.get()) scroll->StopMovement();
  smooth_.Begin(itemIndex, offset_, duration, viewportOffset, itemPivot, std::move(onDone));
}

void RecyclingList::CancelSmoothScroll() { smooth_.Finish(false); }

void RecyclingList::ApplySmoothScroll(double dt) {
  if (!smooth_.active()) return;
  // TargetOffset throws for an index out of range, so this is checked first.
  if (smooth_.itemIndex() >= itemsCount()) return CancelSmoothScroll();
  // Worked out anew each frame, so the scroll still lands on the item when sizes measured on the
  // way move it.
  double target = TargetOffset(smooth_.itemIndex(), smooth_.viewportOffset(), smooth_.itemPivot());
  if (params_.loop) {
    // The nearest repeat of the item.
    double cycle = sizes_.Cycle();
    // With a cycle of 500, an offset of 480 and a target of 20, 460 / 500 rounds to 1 and the
    // target becomes 520: 40 forwards instead of 460 back.
    if (cycle > 0) target += std::round((offset_ - target) / cycle) * cycle;
  }
  bool arrived = false;
  SetScrollOffset(smooth_.Step(dt, target, arrived));
  // Reported after the final offset is applied, so the callback finds the list in place.
  if (arrived) smooth_.Finish(true);
}

// --- Lifecycle ---

void RecyclingList::Start() {
  sizes_.setSpacing(params_.spacing);
  // Linking comes first because it may supply the content and gives ScrollRectExtent its scroll
  // rect.
  LinkScrollRect();
  // The first layout already fills the viewport: nothing is laid out yet that a change of extent
  // would rebuild, nor any item measured that it would measure again.
  if (auto extent = ScrollRectExtent()) extent_ = *extent;
  // Set before the first pass, as ComputeVisibility returns at once until then.
  started_ = true;
  PlaceContent();
  ApplyOffset(Clamped(offset_));
  ComputeVisibility();
}

void RecyclingList::Update() { ApplySmoothScroll(Engine::Get().time().deltaTime()); }

void RecyclingList::LateUpdate() { FollowScrollRect(); }

void RecyclingList::LinkScrollRect() {
  scrollRect_ = gameObject() ? gameObject()->GetComponent<ScrollRect>() : nullptr;
  ScrollRect* scroll = scrollRect_.get();
  if (!scroll) return;
  // Content set in the parameters wins over the scroll rect's own; the next line then makes both
  // use the same object.
  if (!params_.content) params_.content = scroll->content();
  scroll->setContent(params_.content);
  // Raised in the scroll rect's late update, whichever of the two runs first.
  scrollToken_ = scroll->onValueChanged().Add([this](Vector2) { FollowScrollRect(); });
}

// Gives nothing without a scroll rect or its viewport, and the extent then stays as
// SetViewportExtent left it.
std::optional<float> RecyclingList::ScrollRectExtent() const {
  ScrollRect* scroll = scrollRect_.get();
  GameObject* view = scroll ? scroll->viewport().get() : nullptr;
  if (!view) return std::nullopt;
  Rect rect = WorldRect(*view);
  return params_.axis == ScrollAxis::Vertical ? rect.height : rect.width;
}

// May run twice in a frame, from the event and from LateUpdate. The second run finds the same
// extent and offset, so it binds nothing again unless something moved in between.
void RecyclingList::FollowScrollRect() {
  if (ScrollRect* scroll = scrollRect_.get(); scroll && scroll->dragging()) CancelSmoothScroll();
  if (auto extent = ScrollRectExtent()) SetViewportExtent(*extent);
  ReadOffset();
  ComputeVisibility();
}

void RecyclingList::OnDestroy() {
  // The handler captures this list, so it must not outlive it in the scroll rect.
  if (ScrollRect* scroll = scrollRect_.get()) scroll->onValueChanged().Remove(scrollToken_);
  CancelSmoothScroll();
  for (auto& holder : active_) DestroyHolder(*holder);
  for (auto& holder : pool_) DestroyHolder(*holder);
  active_.clear();
  pool_.clear();
}

void RecyclingList::DestroyHolder(ItemViewsHolder& holder) {
  // The hook comes first, while the views still exist.
  OnBeforeDestroyViewsHolder(holder);
  if (GameObject* root = holder.root()) Destroy(root);
}

// --- Default notifications ---

bool RecyclingList::IsRecyclable(const ItemViewsHolder&, int) const { return true; }
void RecyclingList::OnBeforeRecycleOrDisableViewsHolder(ItemViewsHolder&, int) {}
void RecyclingList::OnItemSizeChanged(int, double, double) {}
void RecyclingList::OnBeforeDestroyViewsHolder(ItemViewsHolder& holder) { holder.OnBeforeDestroy(); }

ItemViewsHolder* RecyclingList::HolderForItem(int itemIndex) const {
  // A loop may show the item several times; the one nearest the start of the layout is returned.
  for (auto& holder : active_)
    if (holder->itemIndex() == itemIndex) return holder.get();
  return nullptr;
}

}  // namespace engine
