#include "lua/components/LuaBehaviour.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/template.h"
#include "engine/text.h"
#include "lua/components/LuaComponentTypes.h"
#include "lua/components/lua_component_fixture.h"
#include "lua/host/AesHelper.h"
#include "support/temp_dir.h"

namespace Runtime {
namespace {

using testsupport::LuaEval;
using testsupport::LuaExec;

class LuaBehaviourTest : public testsupport::LuaComponentTest {
 protected:
  // A behaviour with `script` on a new object, woken as the entry script is: text first.
  engine::Ref<LuaBehaviour> Make(const std::string& script, const std::string& name = "Scripted",
                                 std::vector<Injection> injections = {}) {
    auto object = engine::GameObject::Create(name);
    object->SetActive(false);
    auto behaviour = object->AddComponent<LuaBehaviour>();
    behaviour->luaScript = script;
    behaviour->injections = std::move(injections);
    object->SetActive(true);
    return behaviour;
  }
  // Whether the script's variable `name` is `object` as the binding hands it to Lua.
  bool Holds(const LuaBehaviour& behaviour, const char* name, engine::Object* object) {
    behaviour.scriptEnv().Push(L());
    lua_getfield(L(), -1, name);
    engine::LuaPushObject(L(), object);
    bool same = lua_compare(L(), -1, -2, LUA_OPEQ);
    lua_pop(L(), 3);
    return same;
  }
};

TEST_F(LuaBehaviourTest, HooksFollowTheLifeOfTheObject) {
  auto behaviour = Make(R"(
    note("compiled")
    function awake() note("awake") end
    function onEnable() note("onEnable") end
    function start() note("start") end
    function update() note("update") end
    function onDisable() note("onDisable") end
    function onDestroy() note("onDestroy") end
    function onApplicationPause(paused) note("pause " .. tostring(paused)) end
    function onApplicationFocus(focus) note("focus " .. tostring(focus)) end
  )");
  Frames(2);
  EXPECT_EQ(Trace(), "compiled,awake,onEnable,start,update,update");
  behaviour->gameObject()->SetActive(false);
  behaviour->gameObject()->SetActive(true);
  engine().app().pauseChanged().Raise(true);
  engine().app().focusChanged().Raise(false);
  engine::DestroyImmediate(behaviour->gameObject());
  engine().app().pauseChanged().Raise(false);
  EXPECT_EQ(Trace(), "onDisable,onEnable,pause true,focus false,onDisable,onDestroy");
}

TEST_F(LuaBehaviourTest, ContactEventsReachTheirHooksWithTheOtherObject) {
  auto wall = engine::GameObject::Create("Wall");
  auto behaviour = Make(R"(
    function onTriggerEnter(other) note("trigger " .. other.name) end
    function onCollison2DStay(other) note("2d stay " .. other.name) end
  )");
  behaviour->OnContact(LuaBehaviour::Contact::TriggerEnter, wall.get());
  behaviour->OnContact(LuaBehaviour::Contact::TriggerExit, wall.get());
  behaviour->OnContact(LuaBehaviour::Contact::Collison2DStay, wall.get());
  EXPECT_EQ(Trace(), "trigger Wall,2d stay Wall");
}

TEST_F(LuaBehaviourTest, MissingHooksFallBackToGlobalsAndHooksAreFetchedOnce) {
  LuaExec(L(), "function start() note('global start') end");
  Make(R"(
    function update() note("update") end
  )");
  Make(R"(
    function start() note("own start") function update() note("late update") end end
  )",
       "Late");
  Frames(2);
  EXPECT_EQ(Trace(), "global start,own start,update,update") << "an update defined in start is never called";
}

TEST_F(LuaBehaviourTest, TheScriptSeesSelfAndItsInjectionsInItsOwnEnvironment) {
  auto panel = engine::GameObject::Create("Panel");
  auto other = engine::GameObject::Create("Other");
  auto behaviour = Make(R"(
    kept = self
    function awake() note(type(self) .. " " .. type(panel) .. " " .. type(gone)) end
  )",
                        "Scripted",
                        {{"panel", other.get(), LuaElementType::SceneObject},
                         {"panel", panel.get(), LuaElementType::SceneObject},
                         {"gone", nullptr, LuaElementType::Text}});
  EXPECT_EQ(Trace(), "userdata userdata nil");
  EXPECT_EQ(LuaEval<bool>(L(), "return kept == nil"), true) << "new names stay in the script's environment";
  EXPECT_TRUE(Holds(*behaviour, "panel", panel.get())) << "a later injection of a name wins";
  EXPECT_TRUE(Holds(*behaviour, "self", behaviour.get()));
}

TEST_F(LuaBehaviourTest, AnInjectionNamedSelfReplacesTheComponent) {
  auto panel = engine::GameObject::Create("Panel");
  auto behaviour = Make("function awake() note('awake') end", "Scripted",
                        {{"self", panel.get(), LuaElementType::SceneObject}});
  EXPECT_TRUE(Holds(*behaviour, "self", panel.get()));
}

TEST_F(LuaBehaviourTest, AProtectedScriptAssetReplacesTheText) {
  testsupport::WriteFile(
      resources_ / "build-settings.json",
      R"({"script_key": "0123456789abcdef0123456789abcdef", "script_iv": "fedcba9876543210"})");
  auto object = engine::GameObject::Create("Scripted");
  object->SetActive(false);
  auto behaviour = object->AddComponent<LuaBehaviour>();
  behaviour->luaScript = "note('text')";
  auto protectedScript = std::make_shared<const std::string>(
      "\x12\xA2" +
      Encrypt::AesHelper::Encrypt("note('asset')", "0123456789abcdef0123456789abcdef", "fedcba9876543210"));
  auto asset = std::make_shared<engine::TextAsset>("main.lua", protectedScript);
  behaviour->luaScriptAsset = asset.get();
  object->SetActive(true);
  EXPECT_EQ(Trace(), "asset");
}

TEST_F(LuaBehaviourTest, AFailingHookIsLoggedWithItsTracebackAndTheOthersGoOn) {
  Make(R"(
    local calls = 0
    local function refuse() error("not this frame") end
    function update() calls = calls + 1 note("update " .. calls) if calls == 1 then refuse() end end
  )");
  engine::LogCapture log;
  Frames(2);
  EXPECT_EQ(Trace(), "update 1,update 2");
  auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("update failed: [string \"LuaScript\"]:3: not this frame\nstack traceback:", 0),
            0u)
      << errors[0];
  EXPECT_NE(errors[0].find("in upvalue 'refuse'"), std::string::npos) << errors[0];
}

TEST_F(LuaBehaviourTest, TheEnvironmentTicksOncePerShortestIntervalAcrossBehaviours) {
  auto fast = Make("");
  auto slow = Make("");
  slow->GCInterval = 5;
  std::vector<double> ticks;
  double last = LuaBehaviour::lastGCTime;
  for (int i = 0; i < 40; ++i) {
    Frame(0.25);
    if (LuaBehaviour::lastGCTime != last) ticks.push_back(last = LuaBehaviour::lastGCTime);
  }
  EXPECT_EQ(ticks, (std::vector<double>{1.25, 2.5, 3.75, 5, 6.25, 7.5, 8.75, 10}));
  engine().time().setTimeScale(0);
  Frames(8, 0.25);
  EXPECT_EQ(LuaBehaviour::lastGCTime, 10) << "no tick while the game clock stands still";
  (void)fast;
}

// A dialog whose root carries a behaviour with the given "injections"; it has a Panel with a Title text.
std::string DialogWithInjections(const std::string& injections) {
  return R"({"name": "Dialog", "components": [{"type": "Runtime.LuaBehaviour", "GCInterval": 3,
      "luaScript": "function awake() note(title.text .. ' ' .. panel.name .. ' ' .. tostring(self ~= nil)) end",
      "injections": )" +
         injections + R"(}],
    "children": [{"name": "Panel", "children": [{"name": "Title",
      "components": [{"type": "Text", "text": "hello"}]}]}]})";
}

TEST_F(LuaBehaviourTest, ATemplateAuthorsTheScriptTheIntervalAndInjectionsOfItsOwnObjects) {
  RegisterLuaComponentTypes();
  auto root = engine::Instantiate(nlohmann::json::parse(DialogWithInjections(R"([
        {"name": "title", "value": {"ref": "Panel/Title", "component": "Text"}, "type": "Text"},
        {"name": "panel", "value": {"ref": "Panel"}, "type": 14},
        {"name": "nothing", "value": null}])")),
                                  nullptr, "dialog");
  EXPECT_EQ(Trace(), "hello Panel true");
  auto behaviour = root->GetComponent<LuaBehaviour>();
  EXPECT_EQ(behaviour->GCInterval, 3);
  ASSERT_EQ(behaviour->injections.size(), 3u);
  EXPECT_EQ(behaviour->injections[0].type, LuaElementType::Text);
  EXPECT_EQ(behaviour->injections[1].type, LuaElementType::SceneObject);
  EXPECT_EQ(behaviour->injections[2].type, LuaElementType::SceneObject) << "the default";
  auto* title = root->FindChild("Panel/Title")->GetComponent<engine::Text>().get();
  EXPECT_TRUE(Holds(*behaviour, "title", title));
  EXPECT_TRUE(Holds(*behaviour, "panel", root->FindChild("Panel").get()));
}

struct BadInjection {
  const char* injections;
  const char* error;
};

class LuaBehaviourBadInjectionTest : public LuaBehaviourTest,
                                     public ::testing::WithParamInterface<BadInjection> {};

TEST_P(LuaBehaviourBadInjectionTest, IsATemplateErrorAndNothingRuns) {
  RegisterLuaComponentTypes();
  try {
    engine::Instantiate(nlohmann::json::parse(DialogWithInjections(GetParam().injections)), nullptr,
                        "dialog");
    FAIL() << "instantiated";
  } catch (const engine::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
  }
  EXPECT_EQ(Trace(), "");
  EXPECT_FALSE(engine().world().Find("Dialog"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuaBehaviourBadInjectionTest,
    ::testing::Values(BadInjection{R"({"name": "x"})", "injections: expected an array"},
                      BadInjection{R"([{"value": {"ref": "Panel"}}])",
                                   "element 1: an injection must be an object with a \"name\""},
                      BadInjection{R"([{"name": "x", "value": {"ref": "Panel"}, "type": "Label"}])",
                                   "no element type \"Label\""},
                      BadInjection{R"([{"name": "x", "value": {"ref": "Panel"}, "type": 15}])",
                                   "no element type 15"},
                      BadInjection{R"([{"name": "x", "value": {"ref": "Panel/Missing"}}])",
                                   "names no object of the template"},
                      BadInjection{R"([{"name": "x", "value": {"ref": "Panel", "component": "Text"}}])",
                                   "\"Panel\" has no component \"Text\""}));

}  // namespace
}  // namespace Runtime
