#include "ui/ShaderManager.h"

#include <gtest/gtest.h>

#include "engine/template.h"
#include "support/engine_fixture.h"
#include "ui/ResolutionTypes.h"

namespace {

using engine::Shader;

class ShaderManagerTest : public testsupport::EngineTest {
 protected:
  ShaderManagerTest() { RegisterResolutionTypes(); }
};

TEST_F(ShaderManagerTest, FindsAShaderOfItsListByNameAndNothingElse) {
  auto* manager = engine::GameObject::Create("Shaders")->AddComponent<ShaderManager>().get();
  EXPECT_EQ(ShaderManager::Registered().get(), manager);
  EXPECT_EQ(manager->FindShader("UI/Default"), nullptr) << "an empty list has none";
  manager->shaders = {&Shader::Find("UI/Default"), &Shader::Find("Custom/Particle"),
                      &Shader::Find("UI/Gray")};
  EXPECT_EQ(manager->FindShader("Custom/Particle"), &Shader::Find("Custom/Particle"));
  EXPECT_EQ(manager->FindShader("UI/Gray"), &Shader::Find("UI/Gray"));
  EXPECT_EQ(manager->FindShader("Missing"), nullptr);
  EXPECT_EQ(&Shader::Find("UI/Gray"), &Shader::Find("UI/Gray")) << "one shader per name";
}

TEST_F(ShaderManagerTest, ATemplateNamesTheShaders) {
  auto root = engine::Instantiate(
      nlohmann::json::parse(R"({"components": [{"type": "ShaderManager", "shaders": ["A/One", "B/Two"]}]})"),
      nullptr, "t");
  auto manager = root->GetComponent<ShaderManager>();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->FindShader("B/Two"), &Shader::Find("B/Two"));
}

}  // namespace
