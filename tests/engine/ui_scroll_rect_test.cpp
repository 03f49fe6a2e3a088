#include <gtest/gtest.h>

#include <vector>

#include "engine/clone.h"
#include "engine/engine.h"
#include "engine/template.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A 200 x 200 view over content of 1000 x 1000 whose top left corner is at the view's.
class UiScrollRectTest : public UiTest {
 protected:
  UiScrollRectTest() {
    view->AddComponent<RectMask2D>();
    scroll->setContent(content);
  }

  EventSystem& events() { return engine().eventSystem(); }
  Vector2 position() const { return content->transform().anchoredPosition; }

  // A vertical view over content 10000 high, its top at the view's.
  void TallContent() {
    content->transform().sizeDelta = {200, 10000};
    content->transform().anchoredPosition = {0, -4900};
    scroll->setHorizontal(false);
  }

  // Upward moves of `step` a frame apart from the view's centre.
  void Fling(float step, int moves) {
    std::vector<Vector2> path;
    for (int i = 1; i <= moves; ++i) path.push_back({0, step * static_cast<float>(i)});
    Drag({0, 0}, path);
  }

  GameObject* view = Box("View", canvas, {200, 200});
  GameObject* content = Box("Content", view, {1000, 1000}, {400, -400});
  ScrollRect* scroll = view->AddComponent<ScrollRect>().get();
};

TEST_F(UiScrollRectTest, ADragMovesTheContentWithThePointerAlongTheAxesThatScroll) {
  struct Case {
    bool horizontal, vertical;
    Vector2 expected;
  };
  for (Case c :
       {Case{true, true, {350, -300}}, Case{false, true, {400, -300}}, Case{true, false, {350, -400}}}) {
    content->transform().anchoredPosition = {400, -400};
    scroll->setHorizontal(c.horizontal);
    scroll->setVertical(c.vertical);
    scroll->setInertia(false);
    // The drag begins past the threshold, at (0, 20); the content follows from there.
    Drag({0, 0}, {{0, 20}, {-50, 120}});
    EXPECT_EQ(position(), c.expected) << c.horizontal << c.vertical;
  }
}

TEST_F(UiScrollRectTest, ContentDraggedPastAnEdgeStretchesAndIsPulledBackOnRelease) {
  scroll->setHorizontal(false);
  events().PointerDown(0, {0, 0});
  events().PointerMove(0, {0, -20});
  events().PointerMove(0, {0, -120});  // 100 down, past the top edge
  EXPECT_LT(position().y, -400);
  EXPECT_GT(position().y, -450) << "it shows less than half of the overdrag";
  events().PointerUp(0, {0, -120});
  Frames(60);
  EXPECT_NEAR(position().y, -400, 0.5);
  EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(UiScrollRectTest, AFlingGlidesOnSlowingDownUntilItStops) {
  TallContent();
  Fling(30, 6);
  float released = position().y;
  std::vector<float> steps;
  for (int i = 0; i < 10; ++i) {
    float before = position().y;
    Frame();
    steps.push_back(position().y - before);
  }
  EXPECT_GT(steps.front(), 0);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]);
  Frames(600);
  EXPECT_EQ(scroll->velocity(), (Vector2{}));
  float stopped = position().y;
  Frames(10);
  EXPECT_EQ(position().y, stopped);
  EXPECT_GT(stopped, released + 100);
}

TEST_F(UiScrollRectTest, WithoutInertiaReleasedContentStaysWhereTheDragLeftIt) {
  TallContent();
  scroll->setInertia(false);
  Fling(30, 6);
  float released = position().y;
  Frames(30);
  EXPECT_EQ(position().y, released);
}

TEST_F(UiScrollRectTest, ClampedContentNeverPassesItsEdges) {
  scroll->setHorizontal(false);
  scroll->setMovementType(MovementType::Clamped);
  Drag({0, 0}, {{0, -20}, {0, -120}});  // down, past the top edge
  EXPECT_EQ(position().y, -400);
  Fling(80, 6);  // hard up: the glide reaches the bottom edge, 800 further
  Frames(300);
  EXPECT_NEAR(position().y, 400, 0.01);
  EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(UiScrollRectTest, APressStopsAGlide) {
  TallContent();
  Fling(30, 6);
  Frame();
  ASSERT_NE(scroll->velocity(), (Vector2{}));
  events().PointerDown(0, {0, 0});
  EXPECT_EQ(scroll->velocity(), (Vector2{}));
  float held = position().y;
  Frames(5);
  EXPECT_EQ(position().y, held);
}

TEST_F(UiScrollRectTest, TheWheelScrollsAlongTheViewsAxis) {
  scroll->setHorizontal(false);
  events().Scroll({0, 0}, {0, -30});  // down: the content goes up
  EXPECT_EQ(position(), (Vector2{400, -370}));
  events().Scroll({0, 0}, {40, 5});  // a sideways wheel scrolls a vertical view
  EXPECT_EQ(position(), (Vector2{400, -330}));
}

TEST_F(UiScrollRectTest, NormalizedPositionsRoundTripAtAnyScale) {
  for (float scale : {1.0f, 2.0f}) {
    view->transform().localScale = {scale, scale, 1};
    scroll->setNormalizedPosition({0.25f, 0.75f});
    EXPECT_EQ(position(), (Vector2{200, -200})) << scale;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5) << scale;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5) << scale;
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_EQ(position().y, -400) << "1 is the content's top edge at the view's";
    scroll->setHorizontalNormalizedPosition(0);
    EXPECT_EQ(position().x, 400) << "0 its left edge at the view's";
  }
}

TEST_F(UiScrollRectTest, ValueChangedReportsTheNormalizedPositionInTheFramesItMoved) {
  std::vector<Vector2> reported;
  scroll->onValueChanged().Add([&](Vector2 v) { reported.push_back(v); });
  Frame();
  ASSERT_EQ(reported.size(), 1u) << "the first frame reports where it starts";
  EXPECT_EQ(reported[0], (Vector2{0, 1}));
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(reported.size(), 1u) << "not before the frame's late update";
  Frame();
  Frame();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NEAR(reported[1].y, 0.5f, 1e-5);
}

TEST_F(UiScrollRectTest, TemplatesAndCopiesCarryTheScrollView) {
  auto tree = nlohmann::json::parse(R"({
    "name": "List", "sizeDelta": [200, 200],
    "components": [{"type": "ScrollRect", "content": {"ref": "Content"}, "horizontal": false,
                    "movementType": 2, "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
                    "scrollSensitivity": 3}],
    "children": [{"name": "Content", "sizeDelta": [200, 1000]}]})");
  GameObject* list = Instantiate(tree, canvas);
  GameObject* copy = Instantiate(*list, canvas);
  for (GameObject* object : {list, copy}) {
    auto built = object->GetComponent<ScrollRect>();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->content(), object->FindChild("Content"));
    EXPECT_EQ(built->viewport(), object);
    EXPECT_FALSE(built->horizontal());
    EXPECT_EQ(built->movementType(), MovementType::Clamped);
    EXPECT_FLOAT_EQ(built->elasticity(), 0.2f);
    EXPECT_FALSE(built->inertia());
    EXPECT_FLOAT_EQ(built->decelerationRate(), 0.5f);
    EXPECT_FLOAT_EQ(built->scrollSensitivity(), 3);
  }
  tree["components"][0]["movementType"] = 7;
  EXPECT_THROW(Instantiate(tree, canvas), TemplateError);
}

}  // namespace
}  // namespace engine
