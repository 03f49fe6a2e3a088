#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/snap_scroll/list_view.h"
#include "snap_scroll_fixture.h"

namespace engine {
namespace {

using snap_scroll::Ease;

// A vertical list of cells 50 high in the 200 x 200 view: four cells fill it.
class SnapListTest : public SnapScrollTest {
 protected:
  SnapListTest() {
    list->setCellTemplate(cellTemplate);
    list->setCellSize(50);
  }

  snap_scroll::Scroller& scroller() { return *list->scroller(); }

  snap_scroll::ListView* list = view->AddComponent<snap_scroll::ListView>().get();
};

TEST_F(SnapListTest, CellsAreMadeOnceFromTheTemplateAndReusedAsTheListScrolls) {
  list->UpdateContents(100);
  EXPECT_EQ(Shown(*list), Range(0, 3));
  ASSERT_EQ(Made().size(), 4u);
  for (NoteCell* cell : Made()) EXPECT_EQ(cell->initialized, 1);
  EXPECT_FLOAT_EQ(CellOf(*list, 0)->normalized, 0.125f);
  EXPECT_FLOAT_EQ(CellOf(*list, 0)->local, 75);
  EXPECT_FLOAT_EQ(CellOf(*list, 3)->local, -75);
  EXPECT_EQ(CellOf(*list, 3)->gameObject()->transform().anchoredPosition.y, -75);

  list->JumpTo(10, 0);
  EXPECT_EQ(Shown(*list), Range(10, 13));
  EXPECT_EQ(Made().size(), 4u);
  for (NoteCell* cell : Made()) EXPECT_EQ(cell->bound.size(), 2u);
  scroller().JumpTo(10.5f);  // half a cell on: five show, one of them a new cell
  EXPECT_EQ(Shown(*list), Range(10, 14));
  EXPECT_EQ(Made().size(), 5u);
  for (NoteCell* cell : Made()) EXPECT_EQ(cell->initialized, 1);
  EXPECT_FLOAT_EQ(CellOf(*list, 10)->local, 100) << "half out at the top";
}

TEST_F(SnapListTest, AnAlignmentPutsTheTargetCellAtItsFractionOfTheViewport) {
  struct Case {
    float alignment, position, normalized;
  };
  list->UpdateContents(100);
  for (Case c : {Case{0, 20, 0.125f}, Case{0.5f, 18.5f, 0.5f}, Case{1, 17, 0.875f}}) {
    list->JumpTo(0, 0);
    int completed = 0;
    list->ScrollTo(20, 0.2f, Ease::OutCubic, c.alignment, [&] { ++completed; });
    Frames(20);
    EXPECT_FLOAT_EQ(scroller().position(), c.position) << c.alignment;
    EXPECT_FLOAT_EQ(CellOf(*list, 20)->normalized, c.normalized) << c.alignment;
    EXPECT_EQ(completed, 1) << c.alignment;
  }
}

TEST_F(SnapListTest, TargetsPastTheEndStopAtTheLastFullView) {
  list->UpdateContents(100);
  for (int index : {99, 150}) {
    list->JumpTo(0, 0);
    list->ScrollTo(index, 0, Ease::Linear, 0);
    Frame();
    EXPECT_EQ(scroller().position(), 96) << index;
    EXPECT_EQ(Shown(*list), Range(96, 99)) << index;
  }
}

TEST_F(SnapListTest, RefreshBindsTheShownCellsAgain) {
  list->UpdateContents(100);
  list->JumpTo(50, 0);
  list->Refresh();
  for (int item : Range(50, 53)) EXPECT_EQ(CellOf(*list, item)->bound.back(), item);
  for (NoteCell* cell : Made()) EXPECT_EQ(cell->bound.size(), 3u);
}

TEST_F(SnapListTest, TheViewIsInitialisedWhenItStartsOrIsFirstFilled) {
  EXPECT_FALSE(list->initialized());
  Frame();
  EXPECT_TRUE(list->initialized());
  auto* other = Box("Other", canvas, {200, 200})->AddComponent<snap_scroll::ListView>().get();
  other->setCellTemplate(cellTemplate);
  other->setCellSize(50);
  other->UpdateContents(3);
  EXPECT_TRUE(other->initialized());
  EXPECT_EQ(Shown(*other), Range(0, 2));
}

TEST_F(SnapListTest, FewerItemsThanTheViewHoldsShowOnlyThemselves) {
  list->UpdateContents(2);
  EXPECT_EQ(Shown(*list), Range(0, 1));
  EXPECT_EQ(Made().size(), 2u);
  list->UpdateContents(0);
  EXPECT_TRUE(Shown(*list).empty());
  for (NoteCell* cell : Made()) EXPECT_FALSE(cell->gameObject()->activeSelf());
}

TEST_F(SnapListTest, ADragScrollsTheListWithTheFinger) {
  list->UpdateContents(100);
  scroller().setInertia(false);
  engine().eventSystem().PointerDown(0, {0, 0});
  engine().eventSystem().PointerMove(0, {0, 20});
  engine().eventSystem().PointerMove(0, {0, 120});  // two cells up
  EXPECT_FLOAT_EQ(scroller().position(), 2);
  EXPECT_EQ(Shown(*list), Range(2, 5));
  engine().eventSystem().PointerUp(0, {0, 120});
  Frames(60);
  EXPECT_FLOAT_EQ(scroller().position(), 2);
}

TEST_F(SnapListTest, ATemplateWithoutACellMakesNoCellsAndSaysSoOnce) {
  LogCapture log;
  GameObject* bare = GameObject::Create("Bare", canvas);
  list->setCellTemplate(bare);
  list->UpdateContents(10);
  Frames(3);
  list->JumpTo(5, 0);
  EXPECT_TRUE(Shown(*list).empty());
  EXPECT_EQ(view->children().size(), 0u);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "scroll view \"View\" makes no cells: the cell template \"Bare\" has no cell"}));
}

TEST_F(SnapListTest, ACellDestroyedByOthersIsReplaced) {
  list->UpdateContents(100);
  DestroyImmediate(CellOf(*list, 1)->gameObject().get());
  list->Refresh();
  EXPECT_EQ(Shown(*list), Range(0, 3));
  EXPECT_EQ(Made().size(), 4u);
}

}  // namespace
}  // namespace engine
