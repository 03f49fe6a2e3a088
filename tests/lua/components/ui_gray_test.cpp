#include <gtest/gtest.h>

#include <memory>

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/material.h"
#include "engine/text.h"
#include "lua/components/UIGrayExtensionMethods.h"
#include "support/engine_fixture.h"

namespace Runtime {
namespace {

using engine::GameObject;
using engine::Material;

// A button with its image and a label, a child with an icon, and an inactive child with one.
class UIGrayTest : public testsupport::EngineTest {
 protected:
  UIGrayTest() {
    GameObject* object = GameObject::Create("Button");
    image = object->AddComponent<engine::Image>();
    button = object->AddComponent<engine::Button>();
    label = GameObject::Create("Label", object)->AddComponent<engine::Text>();
    GameObject* hidden = GameObject::Create("Hidden", object);
    hiddenIcon = GameObject::Create("Icon", hidden)->AddComponent<engine::Image>();
    hidden->SetActive(false);
  }

  bool Gray(const engine::Graphic* graphic) const { return &graphic->material() == gray.get(); }

  std::shared_ptr<Material> gray = Material::Create("UI/Gray", "gray");
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
  engine::Text* label = nullptr;
  engine::Image* hiddenIcon = nullptr;
};

TEST_F(UIGrayTest, WithoutCascadeOnlyTheTargetsOwnGraphicTurns) {
  UIGrayExtensionMethods::SetGray(*label, gray.get(), false);
  EXPECT_TRUE(Gray(label));
  EXPECT_FALSE(Gray(image));
  UIGrayExtensionMethods::SetGray(*button, gray.get(), false);
  EXPECT_TRUE(Gray(image));
  EXPECT_FALSE(Gray(hiddenIcon));
}

TEST_F(UIGrayTest, CascadeReachesActiveDescendantsOnly) {
  UIGrayExtensionMethods::SetGray(*image, gray.get(), true);
  EXPECT_TRUE(Gray(image));
  EXPECT_TRUE(Gray(label));
  EXPECT_FALSE(Gray(hiddenIcon));
}

TEST_F(UIGrayTest, NoMaterialRestoresTheDefault) {
  UIGrayExtensionMethods::SetGray(*button, gray.get(), true);
  UIGrayExtensionMethods::SetGray(*button, nullptr, true);
  for (const engine::Graphic* graphic :
       {static_cast<engine::Graphic*>(image), static_cast<engine::Graphic*>(label)})
    EXPECT_EQ(&graphic->material(), &Material::Default());
  UIGrayExtensionMethods::SetGray(*label, gray.get(), false);
  UIGrayExtensionMethods::SetGray(*label, nullptr, false);
  EXPECT_EQ(&label->material(), &Material::Default());
}

TEST_F(UIGrayTest, AButtonWithoutAGraphicGreysOnlyWhatIsBelowIt) {
  auto bare = GameObject::Create("Bare")->AddComponent<engine::Button>();
  auto text = GameObject::Create("Text", bare->gameObject().get())->AddComponent<engine::Text>();
  UIGrayExtensionMethods::SetGray(*bare, gray.get(), false);
  EXPECT_FALSE(Gray(text));
  UIGrayExtensionMethods::SetGray(*bare, gray.get(), true);
  EXPECT_TRUE(Gray(text));
}

}  // namespace
}  // namespace Runtime
