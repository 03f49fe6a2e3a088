#pragma once

namespace engine {

// How a list's item count changed, as the data store tells the list. With `freezeEndEdge` the
// content's end edge stays where it is in the viewport (a chat's newest line stays put); with
// `keepVelocity` a fling goes on across the change.
struct CountChange {
  bool freezeEndEdge = false;
  bool keepVelocity = false;
};

// What follows the item count of a data store (the recycling list).
class ItemCountSink {
 public:
  virtual ~ItemCountSink() = default;
  virtual void InsertItems(int index, int count, CountChange change) = 0;
  virtual void RemoveItems(int index, int count, CountChange change) = 0;
  // Every item may have changed: the count is new and every view is bound again.
  virtual void ResetItems(int count, CountChange change) = 0;
};

}  // namespace engine
