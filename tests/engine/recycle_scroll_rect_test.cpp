#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/scroll_rect.h"
#include "recycle_fixture.h"

namespace engine {
namespace {

// A list of 1000 items 100 high driven by a scroll rect over a 400 x 1000 viewport.
class RecycleScrollRectTest : public RecycleTest {
 protected:
  RecycleScrollRectTest() {
    view = Box("View", canvas, {400, 1000});
    GameObject* ownContent = GameObject::Create("Content", view);
    itemTemplate = Box("Item", canvas, {400, 100});
    itemTemplate->SetActive(false);
    scroll = view->AddComponent<ScrollRect>().get();
    scroll->setHorizontal(false);
    scroll->setContent(ownContent);
    list = view->AddComponent<RecordingList>().get();
    list->params().itemTemplate = itemTemplate;
    list->ResetItems(1000);
    content = ownContent;
    Frame();
  }

  // Presses at the view's centre, moves up by `steps` a frame apart, and releases.
  void DragUp(const std::vector<float>& steps) {
    EventSystem& events = engine().eventSystem();
    events.PointerDown(0, {0, 0});
    Frame();
    float y = 0;
    for (float step : steps) {
      events.PointerMove(0, {0, y += step});
      Frame();
    }
    events.PointerUp(0, {0, y});
    Frame();
  }

  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(RecycleScrollRectTest, TheScrollRectsContentAndViewportAreTheLists) {
  EXPECT_FLOAT_EQ(list->viewportExtent(), 1000);
  EXPECT_EQ(list->params().content.get(), content);
  EXPECT_FLOAT_EQ(content->transform().sizeDelta.y, 100000);
  EXPECT_EQ(VisibleItems(), Range(0, 10));
  EXPECT_EQ(list->bound, Range(0, 10)) << "the first layout fills the viewport: each item bound once";
  EXPECT_EQ(std::count(list->events.begin(), list->events.end(), "size changed"), 0);
}

TEST_F(RecycleScrollRectTest, ADragScrollsTheListAndBindsTheItemsComingIntoView) {
  scroll->setInertia(false);
  list->bound.clear();
  // Past the drag threshold at 20, then 250 more.
  DragUp({20, 100, 150});
  EXPECT_NEAR(list->scrollOffset(), 250, 0.01);
  EXPECT_EQ(VisibleItems(), Range(2, 12));
  EXPECT_EQ(list->bound, Range(11, 12));
  EXPECT_EQ(list->created, 11);
}

TEST_F(RecycleScrollRectTest, AFlingGoesOnUntilACountChangeThatDoesNotKeepTheVelocity) {
  DragUp({20, 200, 200, 200});
  double released = list->scrollOffset();
  Frames(5);
  EXPECT_GT(list->scrollOffset(), released);
  EXPECT_GT(scroll->velocity().y, 0);
  list->InsertItems(1000, 1, {.keepVelocity = true});
  EXPECT_GT(scroll->velocity().y, 0);
  list->InsertItems(1001, 1);
  EXPECT_EQ(scroll->velocity().y, 0);
  double stopped = list->scrollOffset();
  Frames(5);
  EXPECT_DOUBLE_EQ(list->scrollOffset(), stopped);
  EXPECT_EQ(VisibleItems().front(), static_cast<int>(stopped / 100));
}

TEST_F(RecycleScrollRectTest, ADragCancelsASmoothScrollAndAResizedViewportIsFollowed) {
  std::vector<bool> done;
  list->SmoothScrollTo(500, 2, 0, 0, [&](bool arrived) { done.push_back(arrived); });
  Frames(3);
  DragUp({20, 50});
  EXPECT_EQ(done, (std::vector<bool>{false}));
  EXPECT_FALSE(list->smoothScrolling());

  list->events.clear();
  view->transform().sizeDelta.y = 500;
  Frame();
  EXPECT_FLOAT_EQ(list->viewportExtent(), 500);
  ASSERT_FALSE(list->events.empty());
  EXPECT_EQ(list->events.front(), "size changed");
  EXPECT_LE(list->visibleCount(), 6);
}

}  // namespace
}  // namespace engine
