#include "engine/object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string> calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// Asks for the GUI pass and notes it beside its LateUpdate.
class GuiRecorder : public Component {
 public:
  explicit GuiRecorder(std::string tag) : tag_(std::move(tag)) { ReceiveGUI(); }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnGUI() override { calls.push_back(tag_ + ".OnGUI"); }

 private:
  std::string tag_;
};

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

class ObjectTest : public testsupport::EngineTest {
 protected:
  ObjectTest() { calls.clear(); }
};

TEST_F(ObjectTest, LifecycleRunsInEngineOrder) {
  auto object = GameObject::Create("o");
  object->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frame();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                             "r.Update", "r.LateUpdate"}));
}

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto object = GameObject::Create("o");
  auto recorder = object->AddComponent<Recorder>();
  Ref<Recorder> ref(recorder);
  Frame();
  calls.clear();
  Destroy(object);
  EXPECT_TRUE(ref) << "still present until the frame ends";
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(engine().world().Find("o"), nullptr);
}

TEST_F(ObjectTest, NullTestCountsDestroyedAndBareComponentsAsAbsent) {
  auto bare = std::make_shared<Recorder>();
  EXPECT_FALSE(IsAlive(bare.get()));
  EXPECT_FALSE(Ref<Recorder>(bare.get()));
  EXPECT_TRUE(calls.empty()) << "a bare component gets no lifecycle calls";

  auto object = GameObject::Create("o");
  auto component = object->AddComponent<Recorder>();
  Ref<Recorder> ref(component);
  DestroyImmediate(component);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(IsAlive(object));
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectTest, DeactivatingAParentDisablesChildrenAndActivatingWakesLateComers) {
  auto parent = GameObject::Create("p");
  auto child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  parent->SetActive(false);
  auto late = GameObject::Create("l", parent);
  late->AddComponent<Recorder>("l");
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable"}));
  calls.clear();
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "l.Awake", "l.OnEnable"}));
  EXPECT_FALSE(late->activeInHierarchy() == false);
}

TEST_F(ObjectTest, MovingBetweenActiveAndInactiveParentsRunsTheHooksOfSetActive) {
  auto shown = GameObject::Create("shown");
  auto hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  auto object = GameObject::Create("o", shown);
  object->AddComponent<Recorder>("o");
  GameObject::Create("c", object)->AddComponent<Recorder>("c");
  Frame();
  calls.clear();
  object->SetParent(hidden);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"o.OnDisable", "c.OnDisable"})) << "and no updates";
  calls.clear();
  object->SetParent(shown);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"o.OnEnable", "c.OnEnable", "o.Update", "c.Update",
                                             "o.LateUpdate", "c.LateUpdate"}))
      << "started once";
  calls.clear();
  auto late = GameObject::Create("l", hidden);
  late->AddComponent<Recorder>("l");
  late->SetParent(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"l.Awake", "l.OnEnable"}));
}

TEST_F(ObjectTest, DisabledComponentGetsNoUpdates) {
  auto object = GameObject::Create("o");
  auto recorder = object->AddComponent<Recorder>();
  recorder->setEnabled(false);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
}

TEST_F(ObjectTest, TheGuiPassFollowsLateUpdateForStartedActiveEnabledComponentsThatAskForIt) {
  auto object = GameObject::Create("o");
  auto first = object->AddComponent<GuiRecorder>("a");
  auto second = GameObject::Create("p")->AddComponent<GuiRecorder>("b");
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.LateUpdate", "b.LateUpdate", "a.OnGUI", "b.OnGUI"}));
  calls.clear();
  first->setEnabled(false);
  Frame();
  second->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"b.LateUpdate", "b.OnGUI"}));
  calls.clear();
  first->setEnabled(true);
  DestroyImmediate(second->gameObject());
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.LateUpdate", "a.OnGUI"}));
}

TEST_F(ObjectTest, ChangesBetweenUpdateAndLateUpdateReachLateUpdateAndTheFrameAfter) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  auto b = GameObject::Create("b")->AddComponent<Recorder>("b");
  auto c = GameObject::Create("c")->AddComponent<Recorder>("c");
  auto host = GameObject::Create("host")->AddComponent<Component>();
  Frames(3);  // frames without changes, which take the live components as listed before
  calls.clear();
  auto changes = [&]() -> Routine {
    co_await NextFrame();  // resumed after the Updates, before the LateUpdates
    b->setEnabled(false);
    DestroyImmediate(c->gameObject());
    GameObject::Create("d")->AddComponent<Recorder>("d");
  };
  host->StartCoroutine(changes());
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "b.OnDisable", "c.OnDisable",
                                             "c.OnDestroy", "d.Awake", "d.OnEnable", "a.LateUpdate"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"d.Start", "a.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
}

TEST_F(ObjectTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  auto object = GameObject::Create("o");
  object->AddComponent<Thrower>();
  object->AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(log.Contains("Update failed: boom"));
  EXPECT_EQ(calls.back(), "r.LateUpdate");
}

TEST_F(ObjectTest, FindChildByPathAndFindByName) {
  auto root = GameObject::Create("Canvas");
  auto panel = GameObject::Create("Panel", root);
  auto button = GameObject::Create("Button", panel);
  EXPECT_EQ(root->FindChild("Panel/Button"), button);
  EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
  EXPECT_EQ(engine().world().Find("Button"), button);
  panel->SetActive(false);
  EXPECT_EQ(engine().world().Find("Button"), nullptr) << "inactive objects are not found";
}

TEST_F(ObjectTest, CreateUnderADestroyedParentIsRefusedAndLoggedAndMakesNothing) {
  LogCapture log;
  auto gone = GameObject::Create("gone");
  auto goneMemory = SharedFrom(*gone.get());  // as a caller's raw pointer would still see it
  DestroyImmediate(gone);
  EXPECT_FALSE(GameObject::Create("child", goneMemory.get()));
  EXPECT_TRUE(goneMemory->children().empty());
  EXPECT_TRUE(engine().world().activeScene().roots().empty()) << "nor a root in its place";
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains("\"child\" cannot be put under \"gone\", which has been destroyed"));
}

// A parent that would put "a" of the tree a -> b -> c under itself, or into a dead tree.
class RefusedParentTest : public ObjectTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedParentTest, IsLoggedAndLeavesTheTreeAsItWas) {
  LogCapture log;
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b", a);
  auto c = GameObject::Create("c", b);
  auto gone = GameObject::Create("gone");
  auto goneMemory = SharedFrom(*gone.get());  // as a caller's raw pointer would still see it
  DestroyImmediate(gone);
  std::map<std::string, GameObject*> parents{{"a", a}, {"b", b}, {"c", c}, {"gone", goneMemory.get()}};

  a->SetParent(parents.at(GetParam()));
  ASSERT_EQ(a->parent(), nullptr) << "a cycle would be walked for ever below";
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(c->parent(), b);
  const auto& roots = engine().world().activeScene().roots();
  EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [&](const auto& root) { return root.get() == a; }));
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains("\"a\" cannot be put under \"" + GetParam() + "\""));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedParentTest, ::testing::Values("a", "b", "c", "gone"));

}  // namespace
}  // namespace engine
