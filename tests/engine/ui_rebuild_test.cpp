#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/graphic.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string> rebuilt;

// A graphic that notes its rebuilds.
class CountedImage : public Image {
 public:
  void Rebuild(CanvasUpdate phase) override {
    Image::Rebuild(phase);
    rebuilt.push_back(gameObject()->name() + " vertices");
  }
};

// Lays out: moves its first child, which the child's graphic then has to redraw.
class ShiftLayout : public Component, public ICanvasElement {
 public:
  void Rebuild(CanvasUpdate) override {
    rebuilt.push_back(gameObject()->name() + " layout");
    if (gameObject()->children().empty()) return;
    GameObject& child = *gameObject()->children().front();
    child.transform().anchoredPosition.x += 10;
    if (Graphic* graphic = child.GetComponent<Graphic>()) graphic->SetVerticesDirty();
  }
  void MarkDirty() { Engine::Get().canvasUpdates().RegisterForLayoutRebuild(*this); }
};

// Changes its graphic's colour after every other update of the frame.
class LateRecolour : public Component {
 public:
  void LateUpdate() override {
    if (Graphic* graphic = gameObject()->GetComponent<Graphic>()) graphic->setColor({0, 0, 1, 1});
  }
};

class UiRebuildTest : public testsupport::EngineTest {
 protected:
  UiRebuildTest() { rebuilt.clear(); }
};

TEST_F(UiRebuildTest, AVertexListIsRebuiltOnceInTheFrameItWasMarkedAfterTheLateUpdate) {
  GameObject* object = GameObject::Create("Box");
  object->transform().sizeDelta = {40, 20};
  CountedImage* image = object->AddComponent<CountedImage>();
  EXPECT_TRUE(image->vertices().empty()) << "nothing before the frame's rebuild";
  object->AddComponent<LateRecolour>();
  image->setColor({1, 0, 0, 1});
  Frame();
  Color blue{0, 0, 1, 1};
  EXPECT_EQ(
      image->vertices(),
      (std::vector<UIVertex>{{{-20, -10}, blue}, {{20, -10}, blue}, {{20, 10}, blue}, {{-20, 10}, blue}}));
  Frames(3);
  EXPECT_EQ(rebuilt, std::vector<std::string>{"Box vertices"}) << "an unchanged graphic is not rebuilt";
  object->transform().anchoredPosition = {100, 0};
  image->SetVerticesDirty();
  Frame();
  EXPECT_EQ(image->vertices().front().position, (Vector2{80, -10}));
}

TEST_F(UiRebuildTest, LayoutsRebuildParentsFirstAndTheGraphicsTheyMoveRedrawInTheSameFrame) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", root);
  GameObject* leaf = GameObject::Create("Leaf", middle);
  leaf->transform().sizeDelta = {10, 10};
  CountedImage* image = leaf->AddComponent<CountedImage>();
  Frame();
  rebuilt.clear();
  ShiftLayout* inner = middle->AddComponent<ShiftLayout>();
  ShiftLayout* outer = root->AddComponent<ShiftLayout>();
  inner->MarkDirty();
  outer->MarkDirty();
  inner->MarkDirty();
  Frame();
  EXPECT_EQ(rebuilt, (std::vector<std::string>{"Root layout", "Middle layout", "Leaf vertices"}));
  EXPECT_EQ(image->vertices().front().position, (Vector2{15, -5}));
  rebuilt.clear();
  inner->MarkDirty();
  middle->SetActive(false);
  Frame();
  EXPECT_TRUE(rebuilt.empty()) << "an inactive element is not rebuilt";
}

TEST_F(UiRebuildTest, EachDirtyMarkOfALiveGraphicIsNoticed) {
  GameObject* object = GameObject::Create("Box");
  Image* image = object->AddComponent<Image>();
  int notices = 0;
  auto token = image->onVerticesDirty().Add([&] { ++notices; });
  image->setColor({1, 0, 0, 1});
  image->SetVerticesDirty();
  EXPECT_EQ(notices, 2);
  image->setColor({1, 0, 0, 1});
  EXPECT_EQ(notices, 2) << "the same colour again is no change";
  image->onVerticesDirty().Remove(token);
  image->SetVerticesDirty();
  EXPECT_EQ(notices, 2);
}

}  // namespace
}  // namespace engine
