#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycast.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class UiRaycastTest : public UiTest {
 protected:
  GameObject* Hit(Vector2 point) { return Raycast(Engine::Get().world(), point); }
};

TEST_F(UiRaycastTest, TheLastDrawnObjectUnderThePointTakesTheHit) {
  GameObject* back = Box("Back", canvas, {400, 400});
  GameObject* front = Box("Front", canvas, {100, 100}, {100, 0});
  GameObject* child = Box("Child", back, {50, 50});
  EXPECT_EQ(Hit({100, 0}), front);  // drawn after Back and its child
  EXPECT_EQ(Hit({0, 0}), child);    // a child draws over its parent
  EXPECT_EQ(Hit({-150, 150}), back);
  EXPECT_EQ(Hit({450, 450}), canvas);
  EXPECT_EQ(Hit({600, 0}), nullptr);
}

TEST_F(UiRaycastTest, OnlyActiveObjectsWithAnEnabledRaycastTargetTakeHits) {
  GameObject* back = Box("Back", canvas, {400, 400});
  GameObject* front = Box("Front", canvas, {400, 400});
  front->GetComponent<Image>()->setRaycastTarget(false);
  EXPECT_EQ(Hit({0, 0}), back);
  back->GetComponent<Image>()->setEnabled(false);
  EXPECT_EQ(Hit({0, 0}), canvas);
  back->GetComponent<Image>()->setEnabled(true);
  back->SetActive(false);
  EXPECT_EQ(Hit({0, 0}), canvas);
  // An object with no graphic is passed through; its children still take hits.
  GameObject* holder = GameObject::Create("Holder", canvas);
  GameObject* inner = Box("Inner", holder, {20, 20});
  EXPECT_EQ(Hit({0, 0}), inner);
}

TEST_F(UiRaycastTest, MasksClipHitsToTheirRectangle) {
  for (bool rectMask : {false, true}) {
    GameObject* viewport = Box("Viewport", canvas, {200, 200});
    if (rectMask) {
      viewport->AddComponent<RectMask2D>();
    } else {
      viewport->AddComponent<Mask>();
    }
    GameObject* content = Box("Content", viewport, {1000, 100});
    GameObject* cell = Box("Cell", content, {50, 50}, {300, 0});
    EXPECT_EQ(Hit({50, 0}), content);
    EXPECT_EQ(Hit({300, 0}), canvas) << "a cell scrolled out of the viewport is not hit";
    content->transform().anchoredPosition = {-250, 0};
    EXPECT_EQ(Hit({50, 0}), cell);
    DestroyImmediate(viewport);
  }
}

TEST_F(UiRaycastTest, NestedMasksClipToTheirOverlap) {
  GameObject* outer = Box("Outer", canvas, {200, 200}, {-50, 0});
  outer->AddComponent<RectMask2D>();
  GameObject* inner = Box("Inner", outer, {200, 200}, {100, 0});
  inner->AddComponent<RectMask2D>();
  GameObject* leaf = Box("Leaf", inner, {400, 400});
  EXPECT_EQ(Hit({0, 0}), leaf);
  EXPECT_EQ(Hit({-100, 0}), outer);  // outside Inner
  EXPECT_EQ(Hit({80, 0}), canvas);   // inside Inner, outside Outer
  inner->GetComponent<RectMask2D>()->setEnabled(false);
  EXPECT_EQ(Hit({-100, 0}), leaf);
}

TEST_F(UiRaycastTest, KeptObjectsDrawOverTheScene) {
  GameObject* kept = Box("Overlay", nullptr, {100, 100});
  DontDestroyOnLoad(kept);
  EXPECT_EQ(Hit({0, 0}), kept);
}

}  // namespace
}  // namespace engine
