#include <gtest/gtest.h>

#include <stdexcept>

#include "recycle_fixture.h"

namespace engine {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(RecycleTest, OnlyTheVisibleItemsHaveViewsPlacedUnderTheContent) {
  MakeList(1000);
  EXPECT_FALSE(list->initialized());
  EXPECT_EQ(list->visibleCount(), 0);
  Frame();
  ASSERT_TRUE(list->initialized());
  // 0..9 fill the viewport; 10 starts at its end edge.
  EXPECT_EQ(VisibleItems(), Range(0, 10));
  EXPECT_EQ(list->bound, Range(0, 10));
  EXPECT_EQ(list->created, 11);
  EXPECT_EQ(content->children().size(), 11u);
  EXPECT_FLOAT_EQ(content->transform().sizeDelta.y, 100000);
  ItemViewsHolder* third = list->HolderForItem(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->root()->parent().get(), content);
  EXPECT_TRUE(third->root()->activeSelf());
  EXPECT_FLOAT_EQ(third->root()->transform().anchoredPosition.y, -300);
  EXPECT_FLOAT_EQ(third->root()->transform().sizeDelta.y, 100);
}

TEST_F(RecycleTest, ScrollingBindsOnlyTheItemsComingIntoViewOnRecycledHolders) {
  MakeList(1000);
  Frame();
  list->bound.clear();
  list->SetScrollOffset(250);
  EXPECT_EQ(VisibleItems(), Range(2, 12));
  EXPECT_EQ(list->bound, Range(11, 12));
  EXPECT_EQ(list->recycled, (Pairs{{0, 11}, {1, 12}}));
  EXPECT_EQ(list->created, 11);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition.y, 250);

  // Moving the content (as a drag does) is read in the late update.
  list->bound.clear();
  content->transform().anchoredPosition.y = 150;
  Frame();
  EXPECT_EQ(VisibleItems(), Range(1, 11));
  EXPECT_EQ(list->bound, Range(1, 1));
  EXPECT_EQ(list->created, 11);
}

TEST_F(RecycleTest, HoldersLeftOverAreDisabledAndReusedLater) {
  MakeList(1000);
  Frame();
  list->recycled.clear();
  list->SetViewportExtent(450);
  EXPECT_EQ(list->events.back(), "bind 4");
  EXPECT_EQ(VisibleItems(), Range(0, 4));
  EXPECT_EQ(list->pooledCount(), 6);
  EXPECT_EQ(std::count(list->recycled.begin(), list->recycled.end(), std::pair{10, -1}), 1);
  int inactive = 0;
  for (auto& child : content->children()) inactive += !child->activeSelf();
  EXPECT_EQ(inactive, 6);

  list->SetViewportExtent(1000);
  EXPECT_EQ(list->pooledCount(), 0);
  EXPECT_EQ(list->created, 11);
  for (auto& child : content->children()) EXPECT_TRUE(child->activeSelf());
}

TEST_F(RecycleTest, ItemsSizedByTheirContentAreMeasuredOnceInTheSecondPass) {
  MakeList(1000);
  list->heights = [](int item) { return item % 2 ? 50.0f : 150.0f; };
  Frame();
  // Measured: 150, 50, 150, ... so 0..9 end at 1000 and 10 starts there.
  EXPECT_EQ(VisibleItems(), Range(0, 10));
  EXPECT_DOUBLE_EQ(list->ItemSize(1), 50);
  EXPECT_DOUBLE_EQ(list->ItemSize(2), 150);
  EXPECT_DOUBLE_EQ(list->ItemSize(11), 100);  // not yet seen
  EXPECT_DOUBLE_EQ(list->ItemStart(10), 1000);
  EXPECT_FLOAT_EQ(list->HolderForItem(3)->root()->transform().anchoredPosition.y, -350);
  EXPECT_EQ(list->resized.size(), 11u);

  // Back and forth: every item is measured once.
  list->SetScrollOffset(3000);
  list->SetScrollOffset(0);
  list->SetScrollOffset(3000);
  std::vector<int> items;
  for (auto& [item, size] : list->resized) items.push_back(item);
  std::sort(items.begin(), items.end());
  EXPECT_EQ(std::adjacent_find(items.begin(), items.end()), items.end());
  double total = 0;
  for (int item = 0; item < 1000; ++item) total += list->ItemSize(item);
  EXPECT_DOUBLE_EQ(list->contentSize(), total);
  EXPECT_FLOAT_EQ(content->transform().sizeDelta.y, static_cast<float>(total));
}

TEST_F(RecycleTest, AResizedViewportRemeasuresTheItemsAsTheyAreBoundAgain) {
  MakeList(1000);
  list->heights = [](int) { return 80.0f; };
  Frame();
  list->resized.clear();
  list->events.clear();
  list->heights = [](int) { return 120.0f; };
  list->SetViewportExtent(600);
  ASSERT_FALSE(list->events.empty());
  EXPECT_EQ(list->events.front(), "size changed");
  EXPECT_EQ(VisibleItems(), Range(0, 5));
  // What the first pass bound at the old sizes was measured too.
  EXPECT_GE(list->resized.size(), 6u);
  for (int item : Range(0, 5)) EXPECT_DOUBLE_EQ(list->ItemSize(item), 120);
}

TEST_F(RecycleTest, ItemsAboveTheViewportGrowUpwardsSoTheViewStaysPut) {
  MakeList(1000);
  Frame();
  list->SetScrollOffset(5000);
  list->heights = [](int) { return 300.0f; };
  list->measured.assign(1000, true);
  list->measured[49] = false;
  list->SetScrollOffset(4950);  // item 49 (starting at 4900) comes in above
  EXPECT_DOUBLE_EQ(list->ItemSize(49), 300);
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 5150);
  EXPECT_FLOAT_EQ(list->HolderForItem(50)->root()->transform().anchoredPosition.y, -5200);
}

TEST_F(RecycleTest, CountChangesKeepTheBindingsOfItemsStillShown) {
  MakeList(100);
  Frame();
  list->bound.clear();
  list->InsertItems(0, 3);
  // Items 0..10 are now 3..13: 3..10 keep their views, 0..2 are new.
  EXPECT_EQ(VisibleItems(), Range(0, 10));
  EXPECT_EQ(list->bound, Range(0, 2));
  EXPECT_EQ(list->itemsCount(), 103);

  list->bound.clear();
  list->RemoveItems(1, 2);
  EXPECT_EQ(VisibleItems(), Range(0, 10));
  EXPECT_EQ(list->bound, Range(9, 10));

  list->bound.clear();
  list->ResetItems(5);
  EXPECT_EQ(VisibleItems(), Range(0, 4));
  EXPECT_EQ(list->bound, Range(0, 4));
  EXPECT_THROW(list->InsertItems(6, 1), std::out_of_range);
  EXPECT_THROW(list->RemoveItems(3, 3), std::out_of_range);
  EXPECT_THROW(list->SkipTo(5), std::out_of_range);
}

TEST_F(RecycleTest, AFrozenEndEdgeKeepsTheDistanceFromTheContentsEnd) {
  MakeList(100);
  Frame();
  list->SkipTo(99, 1, 1);  // the end
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 9000);
  list->InsertItems(100, 2, {.freezeEndEdge = true});
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 9200);
  list->InsertItems(102, 2);
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 9200);
  list->RemoveItems(0, 100);  // clamped to the content
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 0);
}

TEST_F(RecycleTest, SkipAndSmoothScrollPlaceTheItemsPivotAtTheViewportOffset) {
  MakeList(1000);
  Frame();
  struct Case {
    int item;
    float viewportOffset, pivot;
    double offset;
  };
  for (Case c : {Case{50, 0, 0, 5000},
                 {50, 0.5f, 0.5f, 4550},
                 {50, 1, 1, 4100},
                 {2, 0.5f, 0, 0},
                 {999, 0, 0, 99000}}) {
    list->SkipTo(c.item, c.viewportOffset, c.pivot);
    EXPECT_DOUBLE_EQ(list->scrollOffset(), c.offset) << c.item << " " << c.viewportOffset;
  }

  list->SkipTo(0);
  std::vector<bool> done;
  list->SmoothScrollTo(30, 0.5f, 0, 0, [&](bool arrived) { done.push_back(arrived); });
  Frames(15);
  EXPECT_GT(list->scrollOffset(), 0);
  EXPECT_LT(list->scrollOffset(), 3000);
  EXPECT_TRUE(list->smoothScrolling());
  Frames(16);
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 3000);
  EXPECT_EQ(VisibleItems(), Range(30, 40));
  EXPECT_EQ(done, (std::vector<bool>{true}));

  list->SmoothScrollTo(0, 1, 0, 0, [&](bool arrived) { done.push_back(arrived); });
  Frame();
  list->SmoothScrollTo(5, 1);
  EXPECT_EQ(done, (std::vector<bool>{true, false}));
}

TEST_F(RecycleTest, ALoopingListRepeatsItsItemsBothWays) {
  MakeList(5, true);
  list->SetViewportExtent(350);
  Frame();
  EXPECT_EQ(VisibleItems(), Range(0, 3));
  list->SetScrollOffset(420);  // 4.2 items in, to 7.7
  EXPECT_EQ(VisibleItems(), (std::vector<int>{4, 0, 1, 2}));
  list->SetScrollOffset(-150);  // wrapped to 350
  EXPECT_DOUBLE_EQ(list->scrollOffset(), 350);
  EXPECT_EQ(VisibleItems(), (std::vector<int>{3, 4, 0, 1}));
  // The views sit where the wrapped offset shows them: item 0 right after item 4.
  EXPECT_FLOAT_EQ(list->HolderForItem(0)->root()->transform().anchoredPosition.y, -500);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition.y, 350);
}

TEST_F(RecycleTest, DestroyingTheListTellsEveryHolderAndDestroysItsViews) {
  MakeList(1000);
  Frame();
  list->SetViewportExtent(500);
  auto destroyed = list->destroyed;  // outlives the list
  DestroyImmediate(list);
  // Six shown (0..5), five disabled.
  EXPECT_EQ(destroyed->size(), 11u);
  EXPECT_EQ(std::count(destroyed->begin(), destroyed->end(), -1), 5);
  Frame();
  EXPECT_TRUE(content->children().empty());
}

}  // namespace
}  // namespace engine
