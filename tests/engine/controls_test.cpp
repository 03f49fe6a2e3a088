#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/asset_store.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/material.h"
#include "engine/slider.h"
#include "engine/type_registry.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class ControlsTest : public testsupport::EngineTest {};

TEST_F(ControlsTest, ButtonClicksReachListenersOnlyWhileInteractableAndActive) {
  auto button = GameObject::Create("b")->AddComponent<Button>();
  int clicks = 0;
  button->onClick().Add([&] { ++clicks; });
  EXPECT_TRUE(button->Click());
  button->setInteractable(false);
  EXPECT_FALSE(button->Click());
  button->setInteractable(true);
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, SliderClampsAndReportsChanges) {
  auto slider = GameObject::Create("s")->AddComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged().Add([&](float v) { seen.push_back(v); });
  slider->setValue(0.5f);
  slider->setValue(0.5f);
  slider->setValue(7);
  slider->setValue(-1);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  slider->setLimits(0, 200);
  slider->setValue(50);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
}

TEST_F(ControlsTest, GraphicsShareTheirMaterialAndFallBackToTheDefault) {
  auto image = GameObject::Create("i")->AddComponent<Image>();
  EXPECT_EQ(&image->material(), &Material::Default());
  EXPECT_EQ(Material::Default().shaderName(), "UI/Default");
  Ref<Material> watched;
  {
    auto gray = Material::Create("UI/Gray", "gray");
    watched = gray.get();
    image->setMaterial(gray.get());
  }
  ASSERT_TRUE(watched) << "the graphic keeps its material";
  EXPECT_EQ(&image->material(), watched.get());
  image->setMaterial(nullptr);
  EXPECT_EQ(&image->material(), &Material::Default());
  EXPECT_FALSE(watched) << "nothing else held it";
  EXPECT_EQ(TypeRegistry::Instance().TypeOf(Material::Default())->fullName(), "engine.Material");
}

// A script's material is the engine's until unused assets are collected and no graphic uses it.
TEST_F(ControlsTest, AnAdoptedMaterialLivesWhileAGraphicUsesIt) {
  auto image = GameObject::Create("i")->AddComponent<Image>();
  Ref<Material> used, unused;
  for (Ref<Material>* ref : {&used, &unused}) {
    auto material = Material::Create("UI/Gray");
    *ref = material.get();
    engine().assets().Adopt(std::move(material));
  }
  image->setMaterial(used.get());
  engine().assets().UnloadUnusedAssets();
  EXPECT_TRUE(used);
  EXPECT_FALSE(unused);
  // Destroyed under the graphic (the engine's end), it is drawn with the default again.
  engine().assets().Clear();
  EXPECT_EQ(&image->material(), &Material::Default());
}

}  // namespace
}  // namespace engine
