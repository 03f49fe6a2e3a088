/*
 * Checks which cells a ScrollView shows for a given position and what place in the window each one
 * is told. A cell's place is the scroll offset plus its distance from the current position times
 * the interval. The last test connects a Scroller, whose value callback feeds UpdatePosition, so a
 * timed scroll moves the cells.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/snap_scroll/scroll_view.h"
#include "engine/snap_scroll/scroller.h"
#include "snap_scroll_fixture.h"

namespace engine {
namespace {

// A carousel: items a quarter of the window apart, the current one in its middle.
class SnapViewTest : public SnapScrollTest {
 protected:
  SnapViewTest() {
    carousel->setCellTemplate(cellTemplate);
    carousel->setCellInterval(0.25f);
    carousel->setScrollOffset(0.5f);
  }

  std::vector<float> Places() {
    std::vector<float> places;
    for (snap_scroll::Cell* cell : carousel->VisibleCells())
      places.push_back(dynamic_cast<NoteCell*>(cell)->position);
    return places;
  }

  snap_scroll::ScrollView* carousel = view->AddComponent<snap_scroll::ScrollView>().get();
};

// At position 2.5, item 1 sits at 0.5 + (1 - 2.5) * 0.25 = 0.125. Places 0 and 1 both count as
// inside, so position 9 still shows item 7 at 0.
TEST_F(SnapViewTest, EachShownCellIsToldItsPlaceInTheWindow) {
  carousel->UpdateContents(10);
  EXPECT_EQ(Shown(*carousel), Range(0, 2));
  EXPECT_EQ(Places(), (std::vector<float>{0.5f, 0.75f, 1}));
  carousel->UpdatePosition(2.5f);
  EXPECT_EQ(Shown(*carousel), Range(1, 4));
  EXPECT_EQ(Places(), (std::vector<float>{0.125f, 0.375f, 0.625f, 0.875f}));
  carousel->UpdatePosition(9);
  EXPECT_EQ(Shown(*carousel), Range(7, 9));
  // At most four cells were shown at once, and no more were made, so cells are reused as the
  // position moves.
  EXPECT_EQ(Made().size(), 4u);
}

// NaN leaves the position at 0, while huge values are accepted and show no cells. The final update
// shows that the view recovers afterwards.
TEST_F(SnapViewTest, PositionsFarOffOrNotNumbersShowNothingOrAreIgnored) {
  carousel->UpdateContents(10);
  carousel->UpdatePosition(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(carousel->currentPosition(), 0);
  for (float far : {1e30f, -1e30f}) {
    carousel->UpdatePosition(far);
    EXPECT_TRUE(Shown(*carousel).empty()) << far;
  }
  carousel->UpdatePosition(1);
  EXPECT_EQ(Shown(*carousel), Range(0, 3));
}

TEST_F(SnapViewTest, AScrollerDrivesTheViewThroughItsCallbacks) {
  auto* scroller = view->AddComponent<snap_scroll::Scroller>().get();
  scroller->onValueChanged().Add([this](float position) { carousel->UpdatePosition(position); });
  carousel->UpdateContents(10);
  scroller->setTotalCount(10);
  int completed = 0;
  scroller->ScrollTo(6, 0.3f, snap_scroll::Ease::OutCirc, [&] { ++completed; });
  Frames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(carousel->currentPosition(), 6);
  // With item 6 in the middle at 0.5, items 4 and 8 fall exactly on the window's edges and are
  // still shown.
  EXPECT_EQ(Shown(*carousel), Range(4, 8));
  EXPECT_EQ(CellOf(*carousel, 6)->position, 0.5f);
}

}  // namespace
}  // namespace engine
