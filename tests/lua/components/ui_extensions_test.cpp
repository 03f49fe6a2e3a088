#include <gtest/gtest.h>

#include <string>

#include "engine/graphic.h"
#include "engine/text.h"
#include "engine/type_registry.h"
#include "lua/components/UIExtensions.h"
#include "support/engine_fixture.h"

namespace Runtime {
namespace {

using engine::GameObject;

class UIExtensionsTest : public testsupport::EngineTest {
 protected:
  UIExtensionsTest() {
    GameObject* panel = GameObject::Create("Panel", root);
    title = GameObject::Create("Title", panel)->AddComponent<engine::Text>();
    GameObject::Create("Icon", panel)->AddComponent<engine::Image>();
  }
  GameObject* root = GameObject::Create("Root");
  engine::Component* holder = root->AddComponent<engine::Image>();
  engine::Text* title = nullptr;
};

// Every overload, with each way of naming the type, and the paths that do not resolve.
TEST_F(UIExtensionsTest, FindsAComponentByAPathOfDirectChildren) {
  const auto& textType = *engine::TypeRegistry::Instance().Of<engine::Text>();
  EXPECT_EQ(UIExtensions::GetComponentInPath(*holder, "Panel/Title", textType), title);
  EXPECT_EQ(UIExtensions::GetComponentInPath(*holder, "Panel/Title", "engine.Text"), title);
  EXPECT_EQ(UIExtensions::GetComponentInPath(*root, "Panel/Title", "Text"), title);
  EXPECT_EQ(UIExtensions::GetComponentInPath<engine::Text>(*root, "Panel/Title"), title);
  // A base type finds the derived component.
  EXPECT_EQ(UIExtensions::GetComponentInPath(*root, "Panel/Title", "Graphic"), title);

  struct Miss {
    const char* path;
    const char* type;
  };
  for (auto [path, type] : {Miss{"Title", "Text"},              // a grandchild without its parent's name
                            Miss{"Panel/Icon", "Text"},         // no such component there
                            Miss{"Panel/Nothing", "Text"},      // no such child
                            Miss{"Panel/Title/More", "Text"},   // past the end
                            Miss{"Panel/Title", "NoSuchType"},  // an unknown type
                            Miss{"Panel/Title", "engine.GameObject"}}) {
    SCOPED_TRACE(std::string(path) + " " + type);
    EXPECT_FALSE(UIExtensions::GetComponentInPath(*root, path, type));
    EXPECT_FALSE(UIExtensions::GetComponentInPath(*holder, path, type));
  }
  EXPECT_FALSE(UIExtensions::GetComponentInPath<engine::Text>(*root, "Title"));
}

TEST_F(UIExtensionsTest, ADestroyedChildOrTargetFindsNothing) {
  engine::DestroyImmediate(title->gameObject().get());
  EXPECT_FALSE(UIExtensions::GetComponentInPath(*root, "Panel/Title", "Text"));
  auto kept = holder->shared_from_this();  // a target a caller still holds
  engine::DestroyImmediate(root);
  EXPECT_FALSE(UIExtensions::GetComponentInPath(*holder, "Panel/Icon", "Image"));
}

}  // namespace
}  // namespace Runtime
