#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class SceneTest : public testsupport::EngineTest {};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsMarkedObjects) {
  engine().world().RegisterScene("A", [] { GameObject::Create("a-object"); });
  engine().world().RegisterScene("B", [] { GameObject::Create("b-object"); });
  engine().world().LoadSceneNow("A");
  auto kept = GameObject::Create("kept");
  auto keptChild = GameObject::Create("child", kept);
  DontDestroyOnLoad(keptChild);
  Ref<GameObject> aObject(engine().world().Find("a-object"));

  engine().world().LoadScene("B");
  EXPECT_TRUE(aObject) << "the load waits for the end of the frame";
  Frame();
  EXPECT_FALSE(aObject);
  EXPECT_EQ(engine().world().activeScene().name(), "B");
  EXPECT_NE(engine().world().Find("b-object"), nullptr);
  EXPECT_EQ(engine().world().Find("kept"), kept) << "the whole root of a kept object survives";
  EXPECT_EQ(engine().world().Find("child"), keptChild);
}

class Marker : public Component {};

TEST_F(SceneTest, FindObjectsOfTypeSeesActiveObjectsOfBothSets) {
  auto a = GameObject::Create("a")->AddComponent<Marker>();
  auto kept = GameObject::Create("kept");
  DontDestroyOnLoad(kept);
  auto b = GameObject::Create("b", kept)->AddComponent<Marker>();
  GameObject::Create("c")->AddComponent<Marker>()->gameObject()->SetActive(false);
  EXPECT_EQ(engine().world().FindObjectsOfType<Marker>(), (std::vector<Ref<Marker>>{b, a}));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  LogCapture log;
  engine().world().RegisterScene("A", [] { GameObject::Create("a"); });
  engine().world().LoadSceneNow("A");
  engine().world().LoadScene("Nope");
  Frame();
  EXPECT_EQ(engine().world().activeScene().name(), "A");
  EXPECT_TRUE(log.Contains("Scene 'Nope' couldn't be loaded"));
}

}  // namespace
}  // namespace engine
