#pragma once

#include <utility>
#include <vector>

#include "engine/recycle_scroll/item_count_sink.h"
#include "engine/recycle_scroll/item_range.h"

namespace engine {

// The items of a recycling list, kept in step with the list: each change is applied here first,
// then announced, so the list's bindings already read the new items. Indexes outside the item
// range throw std::out_of_range before anything changes.
template <class T>
class ItemDataStore {
 public:
  // With `keepVelocityOnCountChange` a fling is not stopped by a change of count.
  explicit ItemDataStore(ItemCountSink& sink, bool keepVelocityOnCountChange = false)
      : sink_(sink), keepVelocity_(keepVelocityOnCountChange) {}

  int Count() const { return static_cast<int>(items_.size()); }
  const T& GetItem(int index) const {
    CheckItemIndex(index, Count());
    return items_[index];
  }
  T& GetItem(int index) {
    CheckItemIndex(index, Count());
    return items_[index];
  }
  // The items themselves, for changes announced afterwards with NotifyListChangedExternally.
  std::vector<T>& List() { return items_; }
  const std::vector<T>& List() const { return items_; }
  bool keepVelocityOnCountChange() const { return keepVelocity_; }

  void InsertItems(int index, std::vector<T> items, bool freezeEndEdge = false) {
    CheckInsertIndex(index, Count());
    int count = static_cast<int>(items.size());
    items_.insert(items_.begin() + index, std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    if (count > 0) sink_.InsertItems(index, count, Change(freezeEndEdge));
  }
  void InsertItemsAtEnd(std::vector<T> items, bool freezeEndEdge = false) {
    InsertItems(Count(), std::move(items), freezeEndEdge);
  }
  void RemoveItems(int index, int count, bool freezeEndEdge = false) {
    CheckItemRange(index, count, Count());
    items_.erase(items_.begin() + index, items_.begin() + index + count);
    if (count > 0) sink_.RemoveItems(index, count, Change(freezeEndEdge));
  }
  void ResetItems(std::vector<T> items, bool freezeEndEdge = false) {
    items_ = std::move(items);
    NotifyListChangedExternally(freezeEndEdge);
  }
  // After the items were changed through List(): the list takes the new count and binds again.
  void NotifyListChangedExternally(bool freezeEndEdge = false) {
    sink_.ResetItems(Count(), Change(freezeEndEdge));
  }

 private:
  CountChange Change(bool freezeEndEdge) const { return {freezeEndEdge, keepVelocity_}; }

  ItemCountSink& sink_;
  bool keepVelocity_;
  std::vector<T> items_;
};

}  // namespace engine
