#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/recycle_scroll/recycling_grid.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class RecordingGrid : public RecyclingGrid {
 public:
  std::vector<int> bound;
  std::vector<std::pair<int, int>> recycled;

 protected:
  void UpdateCellViewsHolder(ItemViewsHolder& cell) override { bound.push_back(cell.itemIndex()); }
  void OnBeforeRecycleOrDisableCellViewsHolder(ItemViewsHolder& cell, int newCellIndex) override {
    recycled.emplace_back(cell.itemIndex(), newCellIndex);
  }
};

std::vector<int> Range(int first, int last) {
  std::vector<int> items;
  for (int i = first; i <= last; ++i) items.push_back(i);
  return items;
}

class RecycleGridTest : public UiTest {
 protected:
  // 25 cells of 100 x 100, four a line, in a 450-high viewport: lines 0..4 of 0..6 are shown.
  RecycleGridTest() {
    GameObject* view = Box("Grid", canvas, {400, 450});
    content = GameObject::Create("Content", view);
    GameObject* cell = Box("Cell", canvas, {100, 100});
    cell->SetActive(false);
    grid = view->AddComponent<RecordingGrid>().get();
    grid->params().content = content;
    grid->gridParams().cellTemplate = cell;
    grid->gridParams().cellsPerLine = 4;
    grid->SetViewportExtent(450);
    grid->ResetItems(25);
    Frame();
  }

  GameObject* content = nullptr;
  RecordingGrid* grid = nullptr;
};

TEST_F(RecycleGridTest, OnlyTheVisibleLinesHaveCellsPlacedAlongThem) {
  EXPECT_EQ(grid->itemsCount(), 7);
  EXPECT_EQ(grid->visibleCount(), 5);
  EXPECT_EQ(grid->bound, Range(0, 19));
  ItemViewsHolder* cell = grid->CellHolderForItem(6);
  ASSERT_NE(cell, nullptr);
  EXPECT_FLOAT_EQ(cell->root()->transform().anchoredPosition.x, 200);
  EXPECT_EQ(cell->root()->parent().get(), grid->HolderForItem(1)->root());
  EXPECT_EQ(grid->CellHolderForItem(20), nullptr);
}

TEST_F(RecycleGridTest, TheLastLineShowsOnlyTheCellsThatExistAndLinesRecycleCellByCell) {
  grid->bound.clear();
  grid->SkipToCell(24, 1, 1);
  // Lines 2..6 now: 2..4 kept their cells, 5 and 6 took lines 0 and 1.
  EXPECT_EQ(grid->bound, Range(20, 24));
  auto& last = static_cast<GridRowViewsHolder&>(grid->visibleHolder(grid->visibleCount() - 1));
  ASSERT_EQ(last.itemIndex(), 6);
  std::vector<bool> active;
  for (auto& cell : last.cells) active.push_back(cell->root()->activeSelf());
  EXPECT_EQ(active, (std::vector<bool>{true, false, false, false}));
  // Cell by cell: 0..3 went to 20..23, 4 to 24, and the places line 6 lacks were hidden.
  EXPECT_EQ(grid->recycled, (std::vector<std::pair<int, int>>{
                                {0, 20}, {1, 21}, {2, 22}, {3, 23}, {4, 24}, {5, -1}, {6, -1}, {7, -1}}));
  EXPECT_THROW(grid->SkipToCell(25), std::out_of_range);
  EXPECT_THROW(grid->RemoveItems(20, 6), std::out_of_range);
}

TEST_F(RecycleGridTest, CountChangesLayTheLinesOutAgain) {
  grid->RemoveItems(0, 22);
  EXPECT_EQ(grid->cellsCount(), 3);
  EXPECT_EQ(grid->visibleCount(), 1);
  EXPECT_NE(grid->CellHolderForItem(2), nullptr);
  EXPECT_EQ(grid->CellHolderForItem(3), nullptr);
  grid->InsertItems(3, 2);
  EXPECT_EQ(grid->visibleCount(), 2);
  EXPECT_NE(grid->CellHolderForItem(4), nullptr);
}

}  // namespace
}  // namespace engine
