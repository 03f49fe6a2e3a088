#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/recycle_scroll/item_count_sink.h"
#include "engine/recycle_scroll/item_data_store.h"
#include "engine/recycle_scroll/item_sizes.h"

namespace engine {
namespace {

TEST(RecycleItemSizesTest, StartsAndItemsAtOffsetsFollowSizesAndSpacing) {
  ItemSizes sizes;
  sizes.Reset(5, 10);
  sizes.setSpacing(2);
  sizes.Set(1, 30);  // starts: 0, 12, 44, 56, 68; span 78
  struct Case {
    double offset;
    int index;
  };
  for (Case c : {Case{-5, 0}, {0, 0}, {11.9, 0}, {12, 1}, {43, 1}, {44, 2}, {67.9, 3}, {68, 4}, {500, 4}})
    EXPECT_EQ(sizes.IndexAt(c.offset), c.index) << c.offset;
  EXPECT_DOUBLE_EQ(sizes.Start(2), 44);
  EXPECT_DOUBLE_EQ(sizes.Span(), 78);
  EXPECT_DOUBLE_EQ(sizes.Cycle(), 80);

  sizes.Insert(0, 2, 5);
  sizes.Remove(3, 1);  // 5, 5, 10, 10, 10, 10
  EXPECT_EQ(sizes.count(), 6);
  EXPECT_DOUBLE_EQ(sizes.Start(4), 5 + 5 + 10 + 10 + 4 * 2);
  EXPECT_DOUBLE_EQ(sizes.Size(2), 10);

  ItemSizes none;
  none.Reset(0, 10);
  EXPECT_EQ(none.IndexAt(0), -1);
  EXPECT_DOUBLE_EQ(none.Span(), 0);
}

struct Call {
  const char* kind;
  int index, count;
  bool freeze, keepVelocity;
  friend bool operator==(const Call&, const Call&) = default;
};

class RecordingSink : public ItemCountSink {
 public:
  std::vector<Call> calls;
  void InsertItems(int index, int count, CountChange c) override {
    calls.push_back({"insert", index, count, c.freezeEndEdge, c.keepVelocity});
  }
  void RemoveItems(int index, int count, CountChange c) override {
    calls.push_back({"remove", index, count, c.freezeEndEdge, c.keepVelocity});
  }
  void ResetItems(int count, CountChange c) override {
    calls.push_back({"reset", 0, count, c.freezeEndEdge, c.keepVelocity});
  }
};

TEST(RecycleItemDataStoreTest, ChangesAreAppliedThenAnnouncedWithTheirOptions) {
  RecordingSink sink;
  ItemDataStore<int> store(sink, true);
  store.ResetItems({1, 2, 3});
  store.InsertItems(1, {7, 8});
  store.InsertItemsAtEnd({9}, true);
  store.RemoveItems(0, 2);
  store.List().push_back(4);
  store.NotifyListChangedExternally(true);
  store.InsertItems(0, {});

  EXPECT_EQ(store.List(), (std::vector<int>{8, 2, 3, 9, 4}));
  EXPECT_EQ(store.Count(), 5);
  EXPECT_EQ(store.GetItem(3), 9);
  EXPECT_EQ(sink.calls, (std::vector<Call>{{"reset", 0, 3, false, true},
                                           {"insert", 1, 2, false, true},
                                           {"insert", 5, 1, true, true},
                                           {"remove", 0, 2, false, true},
                                           {"reset", 0, 5, true, true}}));
}

TEST(RecycleItemDataStoreTest, IndexesOutsideTheItemsThrowAndChangeNothing) {
  RecordingSink sink;
  ItemDataStore<int> store(sink);
  store.ResetItems({1, 2, 3});
  sink.calls.clear();
  EXPECT_THROW(store.InsertItems(4, {1}), std::out_of_range);
  EXPECT_THROW(store.InsertItems(-1, {1}), std::out_of_range);
  EXPECT_THROW(store.RemoveItems(2, 2), std::out_of_range);
  EXPECT_THROW(store.RemoveItems(0, -1), std::out_of_range);
  EXPECT_THROW(store.GetItem(3), std::out_of_range);
  try {
    store.RemoveItems(1, 5);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "items 1..5 outside 0..2");
  }
  EXPECT_EQ(store.List(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
}  // namespace engine
