#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/button.h"
#include "engine/template.h"
#include "engine/ui_fixture.h"
#include "ui/UISwitch.h"
#include "ui/UIWidgetTypes.h"

namespace Runtime {
namespace {

// A switch made from a template, as a screen makes it: both buttons showing at first.
constexpr const char* kSwitch = R"({
  "name": "Switch",
  "components": [{"type": "UISwitch", "btnOn": {"ref": "On", "component": "Button"},
                  "btnOff": {"ref": "Off", "component": "Button"}}],
  "children": [
    {"name": "On", "sizeDelta": [100, 50], "anchoredPosition": [-100, 0],
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Off", "sizeDelta": [100, 50], "anchoredPosition": [100, 0],
     "components": [{"type": "Image"}, {"type": "Button"}]}]
})";

class UISwitchTest : public engine::UiTest {
 protected:
  UISwitchTest() {
    RegisterUIWidgetTypes();
    root = engine::Instantiate(nlohmann::json::parse(kSwitch), canvas);
    uiSwitch = root->GetComponent<UISwitch>();
    uiSwitch->onSwitchChanged.Add([this](bool on) { raised.push_back(on); });
  }

  engine::GameObject& on() { return *root->FindChild("On"); }
  engine::GameObject& off() { return *root->FindChild("Off"); }
  engine::EventSystem& events() { return engine().eventSystem(); }

  engine::Ref<engine::GameObject> root;
  engine::Ref<UISwitch> uiSwitch;
  std::vector<bool> raised;
};

TEST_F(UISwitchTest, CreationLeavesTheButtonsAsTheScreenMadeThem) {
  EXPECT_TRUE(on().activeSelf());
  EXPECT_TRUE(off().activeSelf());
  EXPECT_TRUE(raised.empty());
}

TEST_F(UISwitchTest, ClickingBtnOnOfASwitchThatIsOnTurnsItOffAndBack) {
  events().Tap({-100, 0});
  EXPECT_FALSE(uiSwitch->IsOn());
  EXPECT_FALSE(on().activeSelf());
  EXPECT_TRUE(off().activeSelf());
  events().Tap({100, 0});
  EXPECT_TRUE(uiSwitch->IsOn());
  EXPECT_TRUE(on().activeSelf());
  EXPECT_FALSE(off().activeSelf());
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(UISwitchTest, SettingIsOnToItsCurrentValueStillRaisesTheEvent) {
  uiSwitch->setIsOn(true);
  uiSwitch->setIsOn(true);
  EXPECT_EQ(raised, (std::vector<bool>{true, true}));
  EXPECT_FALSE(off().activeSelf()) << "and refreshes the buttons";
}

TEST_F(UISwitchTest, InteractableGoesToBothButtonsWhichThenTakeNoClick) {
  uiSwitch->setInteractable(false);
  EXPECT_FALSE(on().GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(off().GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(raised.empty());
  events().Tap({-100, 0});
  EXPECT_TRUE(uiSwitch->IsOn());
  EXPECT_TRUE(raised.empty());
}

TEST_F(UISwitchTest, ButtonsSetAfterCreationAreWiredThenAndAMissingOneIsSkipped) {
  auto made = Box("Made", canvas, {10, 10}, {0, 300})->AddComponent<UISwitch>();
  made->ChangeSwitchState();
  made->setIsOn(false);
  auto button = Box("Later", canvas, {100, 50}, {0, 200})->AddComponent<engine::Button>();
  made->setBtnOff(button);
  events().Tap({0, 200});
  EXPECT_TRUE(made->IsOn());
  EXPECT_FALSE(button->gameObject()->activeSelf());
  made->setBtnOff(nullptr);
  made->setIsOn(false);
  button->gameObject()->SetActive(true);
  EXPECT_TRUE(button->Click());
  EXPECT_FALSE(made->IsOn()) << "the old button is no longer wired";
}

}  // namespace
}  // namespace Runtime
