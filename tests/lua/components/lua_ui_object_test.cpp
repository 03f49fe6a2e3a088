#include "lua/components/LuaUIObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace Runtime {
namespace {

class LuaUIObjectTest : public testsupport::EngineTest {
 protected:
  // A UI object on an inactive object, every callback noting its name; activated after.
  engine::Ref<LuaUIObject> Make() {
    auto object = engine::GameObject::Create("Panel");
    object->SetActive(false);
    auto ui = object->AddComponent<LuaUIObject>();
    ui->SetStartEvent(Note("start"));
    ui->SetDestroyEvent(Note("destroy"));
    ui->SetEnableEvent(Note("enable"));
    ui->SetDisableEvent(Note("disable"));
    ui->SetOnGUIEvent(Note("gui"));
    object->SetActive(true);
    return ui;
  }
  LuaUIObject::Callback Note(std::string what) {
    return [this, what] { notes_.push_back(what); };
  }
  std::vector<std::string> Taken() { return std::exchange(notes_, {}); }

  std::vector<std::string> notes_;
};

using Notes = std::vector<std::string>;

TEST_F(LuaUIObjectTest, CallbacksFollowTheLifeOfTheObject) {
  auto ui = Make();
  EXPECT_EQ(Taken(), Notes{"enable"});
  Frames(2);
  EXPECT_EQ(Taken(), (Notes{"start", "gui", "gui"})) << "start once, before the first frame's GUI pass";
  ui->gameObject()->SetActive(false);
  Frame();
  ui->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(Taken(), (Notes{"disable", "enable", "gui"})) << "no GUI pass while inactive";
  ui->setEnabled(false);
  Frame();
  engine::DestroyImmediate(ui->gameObject());
  EXPECT_EQ(Taken(), (Notes{"disable", "destroy"})) << "a disabled component is not disabled again";
}

TEST_F(LuaUIObjectTest, SettingReplacesAndAnEmptyCallbackClears) {
  auto ui = Make();
  Frame();
  Taken();
  ui->SetOnGUIEvent(Note("other gui"));
  ui->SetDisableEvent(nullptr);
  Frame();
  engine::DestroyImmediate(ui->gameObject());
  EXPECT_EQ(Taken(), (Notes{"other gui", "destroy"}));
}

TEST_F(LuaUIObjectTest, ACallbackMayReplaceItselfOrDestroyItsObjectWhileItRuns) {
  auto ui = Make();
  std::string tail = "after replacing itself";  // read from the running callback's own state
  ui->SetOnGUIEvent([this, ui, tail] {
    notes_.push_back("first gui");
    ui->SetOnGUIEvent([this, ui] {
      notes_.push_back("second gui");
      engine::DestroyImmediate(ui->gameObject());
    });
    notes_.push_back(tail);
  });
  Frames(3);
  EXPECT_EQ(Taken(), (Notes{"enable", "start", "first gui", "after replacing itself", "second gui", "disable",
                            "destroy"}));
}

TEST_F(LuaUIObjectTest, DestructionKeepsTheCallbacks) {
  auto ui = Make();
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  ui->SetStartEvent([held] {});
  held.reset();
  auto keep = ui->shared_from_this();
  engine::DestroyImmediate(ui->gameObject());
  EXPECT_FALSE(watch.expired()) << "the destroyed component still holds what it was given";
  keep.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace Runtime
