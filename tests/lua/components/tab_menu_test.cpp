#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/ui/button_tap.h"
#include "engine/ui_fixture.h"
#include "lua/components/TabMenu.h"
#include "lua/components/UIHelperTypes.h"

namespace Runtime {
namespace {

using engine::GameObject;

// One notice: the names of the current and previous tabs ("" for none).
struct Notice {
  std::string current;
  std::string previous;
  friend bool operator==(const Notice&, const Notice&) = default;
};

class TabMenuTest : public engine::UiTest {
 protected:
  // A bar of `count` tabs side by side, each an image with a button, and a recording listener.
  TabMenu& Bar(int count, int defaultIndex) {
    GameObject* bar = Box("Bar", canvas, {300, 100});
    for (int i = 0; i < count; ++i)
      Box(("Tab" + std::to_string(i)).c_str(), bar, {100, 100}, {-100.0f + 100.0f * i, 0})
          ->AddComponent<engine::Button>();
    auto menu = bar->AddComponent<TabMenu>();
    menu->setDefaultIndex(defaultIndex);
    menu->AddSwitchListener(Recorder(&notices));
    return *menu;
  }

  TabSwitchListener Recorder(std::vector<Notice>* into, const void* identity = nullptr) {
    return {identity, [into](TabMenu&, GameObject* current, GameObject* previous) {
              into->push_back({current ? current->name() : "", previous ? previous->name() : ""});
            }};
  }

  static engine::Button& TabButton(TabMenu& menu, int index) {
    return *menu.gameObject()->children()[static_cast<std::size_t>(index)]->GetComponent<engine::Button>();
  }

  std::vector<Notice> notices;
};

TEST_F(TabMenuTest, StartSelectsTheDefaultTabAndNamesTabZeroAsThePreviousOne) {
  TabMenu& menu = Bar(3, 2);
  EXPECT_TRUE(notices.empty());
  Frame();
  EXPECT_EQ(notices, (std::vector<Notice>{{"Tab2", "Tab0"}}));
  EXPECT_EQ(menu.CurrentIndex(), 2);
  EXPECT_EQ(menu.PrevIndex(), 0);
  EXPECT_EQ(menu.Current()->name(), "Tab2");
  EXPECT_TRUE(TabButton(menu, 0).interactable());
  EXPECT_TRUE(TabButton(menu, 1).interactable());
  EXPECT_FALSE(TabButton(menu, 2).interactable());
}

TEST_F(TabMenuTest, DefaultTabZeroHasNoPreviousTab) {
  TabMenu& menu = Bar(3, 0);
  Frame();
  EXPECT_EQ(notices, (std::vector<Notice>{{"Tab0", ""}}));
  EXPECT_EQ(menu.PrevIndex(), -1);
}

TEST_F(TabMenuTest, ATapOnATabSwitchesToIt) {
  TabMenu& menu = Bar(3, 2);
  Frame();
  notices.clear();
  EXPECT_TRUE(engine::TapButton(TabButton(menu, 1)));
  EXPECT_EQ(menu.PrevIndex(), 2);
  EXPECT_EQ(menu.CurrentIndex(), 1);
  EXPECT_EQ(notices, (std::vector<Notice>{{"Tab1", "Tab2"}}));
  EXPECT_TRUE(TabButton(menu, 2).interactable());
  EXPECT_FALSE(TabButton(menu, 1).interactable());
  // The current tab cannot be clicked again.
  EXPECT_FALSE(engine::TapButton(TabButton(menu, 1)));
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(TabMenuTest, AClickThatSelectedNoTabChangesNothing) {
  TabMenu& menu = Bar(3, 0);
  Frame();
  notices.clear();
  // A click made in code selects nothing.
  EXPECT_TRUE(TabButton(menu, 1).Click());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(menu.CurrentIndex(), 0);
}

TEST_F(TabMenuTest, ChoiceTabSelectsAnyTabTheCurrentOneIncluded) {
  TabMenu& menu = Bar(3, 0);
  Frame();
  notices.clear();
  menu.ChoiceTab(2);
  menu.ChoiceTab(2);
  EXPECT_EQ(notices, (std::vector<Notice>{{"Tab2", "Tab0"}, {"Tab2", "Tab2"}}));
  EXPECT_EQ(menu.PrevIndex(), 2);
  EXPECT_THROW(menu.ChoiceTab(3), std::out_of_range);
  EXPECT_THROW(menu.ChoiceTab(-1), std::out_of_range);
  EXPECT_EQ(menu.CurrentIndex(), 2);
}

TEST_F(TabMenuTest, ListenersAreCalledPerAdditionAndRemovedFirstOccurrenceFirst) {
  TabMenu& menu = Bar(2, 0);
  Frame();
  static const char kSame = 0, kOther = 0;
  std::vector<Notice> same, other;
  notices.clear();
  menu.RemoveAllSwitchListener();
  menu.AddSwitchListener(Recorder(&same, &kSame));
  menu.AddSwitchListener(Recorder(&other, &kOther));
  menu.AddSwitchListener(Recorder(&same, &kSame));
  menu.ChoiceTab(1);
  EXPECT_EQ(same.size(), 2u);
  menu.RemoveSwitchListener(&kSame);
  ASSERT_EQ(menu.listeners().size(), 2u);
  EXPECT_EQ(menu.listeners()[0].identity, &kOther);
  EXPECT_EQ(menu.listeners()[1].identity, &kSame);
  menu.ChoiceTab(0);
  EXPECT_EQ(same.size(), 3u);
  EXPECT_EQ(other.size(), 2u);
  EXPECT_TRUE(notices.empty());
}

TEST_F(TabMenuTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  TabMenu& menu = Bar(2, 0);
  menu.AddSwitchListener(
      {nullptr, [](TabMenu&, GameObject*, GameObject*) { throw std::runtime_error("broke"); }});
  std::vector<Notice> after;
  menu.AddSwitchListener(Recorder(&after));
  Frame();
  EXPECT_EQ(after.size(), 1u);
  EXPECT_TRUE(log.Contains("TabMenu switch listener failed: broke"));
}

TEST_F(TabMenuTest, DestructionClearsTheListenersAndUnwiresTheTabs) {
  TabMenu& menu = Bar(3, 0);
  Frame();
  engine::Button& tab1 = TabButton(menu, 1);
  auto kept = menu.shared_from_this();  // to look at it after its object let it go
  engine::DestroyImmediate(&menu);
  EXPECT_TRUE(menu.listeners().empty());
  notices.clear();
  EXPECT_TRUE(engine::TapButton(tab1));
  EXPECT_TRUE(notices.empty());
}

TEST_F(TabMenuTest, ATemplateSetsTheDefaultIndex) {
  RegisterUIHelperTypes();
  auto bar = engine::Instantiate(nlohmann::json::parse(R"({
    "name": "Bar",
    "components": [{"type": "Runtime.TabMenu", "DefaultIndex": 1}],
    "children": [{"name": "Tab0", "components": [{"type": "Button"}]},
                 {"name": "Tab1", "components": [{"type": "Button"}]}]})"),
                                 canvas);
  Frame();
  auto menu = bar->GetComponent("TabMenu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(dynamic_cast<TabMenu&>(*menu).CurrentIndex(), 1);
}

}  // namespace
}  // namespace Runtime
