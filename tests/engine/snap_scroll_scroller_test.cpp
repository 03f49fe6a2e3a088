/*
 * Checks how a Scroller turns pointer drags, jumps and timed scrolls into a position counted in
 * items, and when it reports selections. Input goes through the event system or straight to the
 * scroller, frames are then run, and the position is compared with the recorded callbacks. Timed
 * and snapping motion advances only as frames run, so the number of frames after a gesture decides
 * what can be asserted. The first test stands apart and ties the scroller's numbered easing curves
 * to the engine's own.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/easing.h"
#include "engine/engine.h"
#include "engine/snap_scroll/ease.h"
#include "engine/snap_scroll/scroller.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using snap_scroll::Scroller;

// A vertical scroller over ten items on a 200 x 200 viewport.
class SnapScrollerTest : public UiTest {
 protected:
  SnapScrollerTest() {
    scroller->setTotalCount(10);
    // Subscribed after the count is set, so the list holds only what is selected from here on.
    scroller->onSelectionChanged().Add([this](int index) { selections.push_back(index); });
  }

  EventSystem& events() { return engine().eventSystem(); }

  // Members are initialised in declaration order, so the view must stay above the scroller that is
  // added to it.
  GameObject* view = Box("View", canvas, {200, 200});
  Scroller* scroller = view->AddComponent<Scroller>().get();
  std::vector<int> selections;
};

TEST_F(SnapScrollerTest, TheEaseNumbersNameTheEnginesCurves) {
  const std::vector<std::pair<int, Ease>> named{
      {0, Ease::Linear},      {1, Ease::InBack},        {2, Ease::InBounce},     {3, Ease::InCirc},
      {4, Ease::InCubic},     {5, Ease::InElastic},     {6, Ease::InExpo},       {7, Ease::InQuad},
      {8, Ease::InQuart},     {9, Ease::InQuint},       {10, Ease::InSine},      {11, Ease::OutBack},
      {12, Ease::OutBounce},  {13, Ease::OutCirc},      {14, Ease::OutCubic},    {15, Ease::OutElastic},
      {16, Ease::OutExpo},    {17, Ease::OutQuad},      {18, Ease::OutQuart},    {19, Ease::OutQuint},
      {20, Ease::OutSine},    {21, Ease::InOutBack},    {22, Ease::InOutBounce}, {23, Ease::InOutCirc},
      {24, Ease::InOutCubic}, {25, Ease::InOutElastic}, {26, Ease::InOutExpo},   {27, Ease::InOutQuad},
      {28, Ease::InOutQuart}, {29, Ease::InOutQuint},   {30, Ease::InOutSine}};
  // The sample times lie on both sides of one half, so both halves of the InOut curves are
  // compared. The match is exact, with no tolerance.
  for (auto [number, curve] : named)
    for (float t : {0.2f, 0.45f, 0.8f})
      EXPECT_EQ(snap_scroll::Evaluate(static_cast<snap_scroll::Ease>(number), t), Evaluate(curve, t))
          << number;
  // 31 is one past the last named curve. Evaluating it falls back to returning the time unchanged,
  // while the setter refuses it by throwing.
  EXPECT_EQ(snap_scroll::Evaluate(static_cast<snap_scroll::Ease>(31), 0.3f), 0.3f) << "unnamed: linear";
  EXPECT_THROW(scroller->setSnapEase(static_cast<snap_scroll::Ease>(31)), std::invalid_argument);
}

TEST_F(SnapScrollerTest, ADragAcrossTheViewportMovesOnePosition) {
  struct Case {
    Scroller::Direction direction;
    Vector2 begin, end;
  };
  // Upward movement goes forward in a vertical scroller and leftward movement in a horizontal one,
  // hence the negative x values.
  for (Case c : {Case{Scroller::Direction::Vertical, {0, 20}, {0, 120}},
                 Case{Scroller::Direction::Horizontal, {-20, 0}, {-120, 0}}}) {
    // Both cases start from item 2. Travel counts from the move that began the drag, so 20 to 120
    // is 100 of 200 units, and 2 becomes 2.5.
    scroller->JumpTo(2);
    scroller->setScrollDirection(c.direction);
    events().PointerDown(0, {0, 0});
    events().PointerMove(0, c.begin);  // the drag begins here
    events().PointerMove(0, c.end);    // half the viewport on
    EXPECT_FLOAT_EQ(scroller->position(), 2.5f);
    events().PointerUp(0, c.end);
  }
}

TEST_F(SnapScrollerTest, AReleasedDragSnapsToTheNearestItemAndSelectsIt) {
  // Without inertia the release speed can't carry the scroller on, so the nearest item depends
  // only on where the finger let go: 0.65 rounds to 1.
  scroller->setInertia(false);
  std::vector<float> positions;
  scroller->onValueChanged().Add([&](float position) { positions.push_back(position); });
  Drag({0, 0}, {{0, 20}, {0, 150}});  // 0.65 on
  EXPECT_TRUE(selections.empty()) << "nothing is selected while the finger holds it";
  Frames(60);
  EXPECT_EQ(scroller->position(), 1);
  EXPECT_EQ(selections, (std::vector<int>{1}));
  EXPECT_EQ(positions.back(), 1);
}

TEST_F(SnapScrollerTest, StartAndEndDragCallbacksComeOncePerDrag) {
  std::vector<std::string> calls;
  scroller->onBeginDrag().Add([&] { calls.push_back("start"); });
  scroller->onEndDrag().Add([&] { calls.push_back("end"); });
  Drag({0, 0}, {{0, 20}, {0, 60}});
  events().Tap({0, 0});  // no drag
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
  // Lets the snap finish first, so the resting position can show that the refused drag below moved
  // nothing.
  Frames(60);
  float rest = scroller->position();
  scroller->setDraggable(false);
  Drag({0, 0}, {{0, 20}, {0, 60}});
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(scroller->position(), rest);
}

TEST_F(SnapScrollerTest, AScrollFollowsItsEaseAndCompletesOnceAtTheEnd) {
  for (auto ease : {snap_scroll::Ease::Linear, snap_scroll::Ease::OutCubic, snap_scroll::Ease::InOutSine}) {
    scroller->JumpTo(0);
    // The jump back to 0 may itself be recorded, so the list is emptied to hold only what ScrollTo
    // selects.
    selections.clear();
    int completed = 0;
    scroller->ScrollTo(4, 0.5f, ease, [&] { ++completed; });
    EXPECT_EQ(selections, (std::vector<int>{4})) << "the target is selected as the scroll starts";
    Frames(15);  // a quarter of a second
    // Fifteen of the thirty frames are half the duration, so the curve is sampled at 0.5. Linear
    // gives 2 and OutCubic gives 4 * 0.875 = 3.5.
    EXPECT_NEAR(scroller->position(), 4 * snap_scroll::Evaluate(ease, 0.5f), 1e-3);
    EXPECT_EQ(completed, 0);
    Frames(15);
    EXPECT_EQ(scroller->position(), 4);
    // Extra frames past the end would expose a second completion call.
    Frames(5);
    EXPECT_EQ(completed, 1);
  }
}

// Interrupts a scroll in two ways, by a drag and by a newer scroll. The 120 frames after each
// outlast the one-second duration, so a completion that was merely delayed would still be counted.
TEST_F(SnapScrollerTest, AnInterruptedScrollNeverCompletes) {
  int first = 0, second = 0;
  scroller->ScrollTo(5, 1, snap_scroll::Ease::Linear, [&] { ++first; });
  Frames(10);
  Drag({0, 0}, {{0, 20}, {0, 60}});
  Frames(120);
  EXPECT_EQ(first, 0);
  scroller->ScrollTo(5, 1, snap_scroll::Ease::Linear, [&] { ++first; });
  Frames(10);
  scroller->ScrollTo(7, 0.5f, snap_scroll::Ease::Linear, [&] { ++second; });
  Frames(120);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(scroller->position(), 7);
}

// The same 100-unit drag that moves half an item in the middle must move less here, so the
// position stays between 9 and 9.5. The jump reports item 9, and springing back to it adds no
// second report.
TEST_F(SnapScrollerTest, ADragPastTheLastItemStretchesAndReturns) {
  scroller->JumpTo(9);
  events().PointerDown(0, {0, 0});
  events().PointerMove(0, {0, 20});
  events().PointerMove(0, {0, 120});
  EXPECT_GT(scroller->position(), 9);
  EXPECT_LT(scroller->position(), 9.5f);
  events().PointerUp(0, {0, 120});
  Frames(120);
  EXPECT_EQ(scroller->position(), 9);
  EXPECT_EQ(selections, (std::vector<int>{9}));
}

// Targets are clamped to 0 through 9, so 20 lands on 9 and -2 on 0. No frame runs, which shows
// that both callbacks fire inside JumpTo.
TEST_F(SnapScrollerTest, AJumpMovesAtOnceWithinTheItems) {
  std::vector<float> positions;
  scroller->onValueChanged().Add([&](float position) { positions.push_back(position); });
  scroller->JumpTo(3);
  scroller->JumpTo(20);
  scroller->JumpTo(-2);
  EXPECT_EQ(positions, (std::vector<float>{3, 9, 0}));
  EXPECT_EQ(selections, (std::vector<int>{3, 9, 0}));
}

TEST_F(SnapScrollerTest, AFlingGlidesOnAndSnapsOnceItIsSlow) {
  // A hundred items leave room to glide, so the end of the list can't be what stops the fling.
  scroller->setTotalCount(100);
  Drag({0, 0}, {{0, 20}, {0, 80}, {0, 140}, {0, 200}, {0, 260}});
  float released = scroller->position();
  Frames(300);
  EXPECT_GT(scroller->position(), released + 1);
  // The scroller must come to rest exactly on the selected item, with no speed left and no
  // automatic scroll still running.
  EXPECT_EQ(scroller->position(), static_cast<float>(scroller->selectedIndex()));
  EXPECT_EQ(scroller->velocity(), 0);
  EXPECT_FALSE(scroller->autoScrolling());
}

}  // namespace
}  // namespace engine
