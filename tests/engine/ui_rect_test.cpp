#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect inParent;
};

// Parent rectangle: 200 x 100 with its pivot in the middle, as the parent sees itself.
const Rect kParent{-100, -50, 200, 100};

const RectCase kCases[] = {
    {"centred fixed size", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {40, 20}, {0, 0}, {-20, -10, 40, 20}},
    {"moved by anchored position",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {40, 20},
     {10, -5},
     {-10, -15, 40, 20}},
    {"pivot at the lower left", {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {0, 0}, {0, 0, 40, 20}},
    {"pivot at the upper right", {.5f, .5f}, {.5f, .5f}, {1, 1}, {40, 20}, {0, 0}, {-40, -20, 40, 20}},
    {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
    {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}},
    {"anchored to the top left", {0, 1}, {0, 1}, {0, 1}, {30, 30}, {5, -5}, {-95, 15, 30, 30}},
    {"stretched across the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 16}, {0, 4}, {-100, -46, 200, 16}},
};

TEST(UiRectTest, AnchorsPivotAndSizeResolveToTheRectangleInTheParent) {
  for (const auto& c : kCases) {
    Transform transform;
    transform.anchorMin = c.anchorMin;
    transform.anchorMax = c.anchorMax;
    transform.pivot = c.pivot;
    transform.sizeDelta = c.sizeDelta;
    transform.anchoredPosition = c.anchoredPosition;
    EXPECT_EQ(ResolveRect(transform, kParent).inParent(), c.inParent) << c.name;
  }
}

TEST(UiRectTest, TheOwnRectangleHasThePivotAtItsOrigin) {
  Transform transform;
  transform.pivot = {0.25f, 1};
  transform.sizeDelta = {40, 20};
  transform.anchoredPosition = {7, 3};
  ResolvedRect resolved = ResolveRect(transform, kParent);
  EXPECT_EQ(resolved.rect, (Rect{-10, -20, 40, 20}));
  EXPECT_EQ(resolved.pivotInParent, (Vector2{7, 3}));
}

class UiWorldRectTest : public testsupport::EngineTest {};

TEST_F(UiWorldRectTest, WorldRectanglesComposeParentsPivotsAndScales) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->transform().sizeDelta = {1280, 720};
  GameObject* panel = GameObject::Create("Panel", canvas);
  panel->transform().sizeDelta = {400, 200};
  panel->transform().anchoredPosition = {100, 50};
  panel->transform().localScale = {2, 0.5f, 1};
  GameObject* corner = GameObject::Create("Corner", panel);
  corner->transform().anchorMin = corner->transform().anchorMax = {1, 1};
  corner->transform().pivot = {1, 1};
  corner->transform().sizeDelta = {20, 40};

  EXPECT_EQ(WorldRect(*canvas), (Rect{-640, -360, 1280, 720}));
  // Scaled about its pivot (100, 50): 800 wide, 100 high.
  EXPECT_EQ(WorldRect(*panel), (Rect{-300, 0, 800, 100}));
  // Inside the panel's top right corner, in the panel's scale.
  EXPECT_EQ(WorldRect(*corner), (Rect{460, 80, 40, 20}));
}

TEST_F(UiWorldRectTest, AMirroringScaleKeepsTheRectangleUpright) {
  GameObject* object = GameObject::Create("Mirrored");
  object->transform().sizeDelta = {40, 20};
  object->transform().pivot = {0, 0};
  object->transform().localScale = {-1, 1, 1};
  EXPECT_EQ(WorldRect(*object), (Rect{-40, 0, 40, 20}));
}

TEST(UiRectTest, AnEmptyRectangleHoldsNoPoint) {
  EXPECT_FALSE((Rect{5, 5, 0, 0}).Contains({5, 5}));
  EXPECT_TRUE((Rect{0, 0, 10, 10}).Contains({10, 0}));
  EXPECT_FALSE((Rect{0, 0, 10, 10}).Contains({10.5f, 0}));
}

}  // namespace
}  // namespace engine
