#include <gtest/gtest.h>

#include <vector>

#include "engine/snap_scroll/cell_group.h"
#include "engine/snap_scroll/grid_view.h"
#include "snap_scroll_fixture.h"

namespace engine {
namespace {

// Rows 50 high of three cells 60 apart in the 200 x 200 view: four rows fill it.
class SnapGridTest : public SnapScrollTest {
 protected:
  SnapGridTest() {
    grid->setCellTemplate(cellTemplate);
    grid->setCellSize(50);
    grid->setColumnCount(3);
    grid->setCrossCellSize(60);
  }

  snap_scroll::GridView* grid = view->AddComponent<snap_scroll::GridView>().get();
};

TEST_F(SnapGridTest, RowGroupsShowTheirRowsItemsSideBySide) {
  grid->UpdateContents(10);
  EXPECT_EQ(Shown(*grid), Range(0, 3)) << "rows";
  ASSERT_EQ(Made().size(), 12u);
  for (NoteCell* cell : Made()) EXPECT_EQ(cell->initialized, 1);
  auto* lastRow = dynamic_cast<snap_scroll::CellGroup*>(grid->VisibleCells().back());
  ASSERT_NE(lastRow, nullptr);
  std::vector<int> items;
  std::vector<bool> active;
  std::vector<float> across;
  for (auto& cell : lastRow->cells()) {
    items.push_back(cell->index());
    active.push_back(cell->gameObject()->activeSelf());
    across.push_back(cell->gameObject()->transform().anchoredPosition.x);
  }
  EXPECT_EQ(items.front(), 9);
  EXPECT_EQ(active, (std::vector<bool>{true, false, false})) << "the row has one item";
  EXPECT_EQ(across, (std::vector<float>{-60, 0, 60}));
  EXPECT_EQ(lastRow->gameObject()->transform().anchoredPosition.y, -75);
  auto* first = dynamic_cast<NoteCell*>(lastRow->cells().front().get());
  EXPECT_FLOAT_EQ(first->normalized, 0.875f);
  EXPECT_FLOAT_EQ(first->local, -75);
}

TEST_F(SnapGridTest, ScrollsAndJumpsGoToTheItemsRow) {
  grid->UpdateContents(60);  // 20 rows
  grid->JumpTo(7, 0);
  EXPECT_EQ(grid->scroller()->position(), 2);
  grid->ScrollTo(31, 0, snap_scroll::Ease::Linear, 0);
  Frame();
  EXPECT_EQ(grid->scroller()->position(), 10);
  EXPECT_EQ(Shown(*grid), Range(10, 13));
}

TEST_F(SnapGridTest, ANewColumnCountRebuildsTheRows) {
  grid->UpdateContents(10);
  grid->setColumnCount(2);
  grid->Refresh();
  EXPECT_EQ(Shown(*grid), Range(0, 3));
  int shownCells = 0;
  for (NoteCell* cell : Made()) shownCells += cell->gameObject()->activeInHierarchy();
  EXPECT_EQ(shownCells, 8);
}

}  // namespace
}  // namespace engine
