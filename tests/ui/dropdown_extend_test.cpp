#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui_fixture.h"
#include "ui/DropdownExtend.h"

namespace Runtime {
namespace {

using engine::GameObject;
using engine::Vector2;

// A dropdown of 300 x 40 at (0, 200) whose list template, 150 high, lies just below it: a scroll
// view whose content holds one item 30 high at its top, so five items show at a time.
class DropdownTest : public engine::UiTest {
 protected:
  template <class T>
  engine::Ref<T> MakeDropdown() {
    GameObject* object = Box("Dropdown", canvas, {300, 40}, {0, 200});
    auto caption = GameObject::Create("Label", object)->AddComponent<engine::Text>();
    GameObject* list = Box("Template", object, {300, 150}, {0, -95});
    GameObject* content = GameObject::Create("Content", list);
    Top(*content);
    GameObject* item = Box("Item", content, {0, 30});
    Top(*item);
    item->AddComponent<engine::Button>();
    GameObject::Create("Item Label", item)->AddComponent<engine::Text>();
    auto scroll = list->AddComponent<engine::ScrollRect>();
    scroll->setContent(content);
    list->SetActive(false);
    auto dropdown = object->AddComponent<T>();
    dropdown->setTemplateObject(list);
    dropdown->setCaptionText(caption);
    std::vector<std::string> texts;
    for (int i = 0; i < 10; ++i) texts.push_back("Option " + std::to_string(i));
    dropdown->AddOptions(texts);
    return dropdown;
  }

  // Stretched along the top edge of its parent, 30 high.
  static void Top(GameObject& object) {
    auto& t = object.transform();
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 1};
    t.sizeDelta = {0, 30};
  }

  static Vector2 ItemCentre(int index) { return {0, 165 - 30.0f * index}; }

  std::vector<std::string> CanvasChildren() const {
    std::vector<std::string> names;
    for (auto& child : canvas->children()) names.push_back(child->name());
    return names;
  }

  GameObject& Content() {
    return *canvas->FindChild("Dropdown List")->GetComponent<engine::ScrollRect>()->content();
  }

  engine::EventSystem& events() { return engine().eventSystem(); }
};

class DropdownExtendTest : public DropdownTest {
 protected:
  DropdownExtendTest() {
    dropdown->SetOnClikEvent([this] { ++clicks; });
    dropdown->SetDestroyBlockerEvent([this] { ++closings; });
    dropdown->onValueChanged().Add([this](int value) { values.push_back(value); });
  }
  // The engine, which outlives these members, closes an open list when it goes: that must not
  // count into them.
  ~DropdownExtendTest() override {
    if (!dropdown) return;
    dropdown->SetOnClikEvent({});
    dropdown->SetDestroyBlockerEvent({});
  }

  engine::Ref<DropdownExtend> dropdown = MakeDropdown<DropdownExtend>();
  int clicks = 0;
  int closings = 0;
  std::vector<int> values;
};

TEST_F(DropdownExtendTest, AClickOpensTheListUnderTheCanvasWhereTheTemplateLiesAboveABlocker) {
  EXPECT_FALSE(dropdown->mDropdownList);
  events().Tap({0, 200});
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Dropdown", "Blocker", "Dropdown List"}));
  ASSERT_TRUE(dropdown->mDropdownList);
  EXPECT_EQ(dropdown->mDropdownList->name(), "Dropdown List");
  EXPECT_EQ(engine::WorldRect(*dropdown->mDropdownList), engine::WorldRect(*dropdown->templateObject()));
  GameObject& content = Content();
  ASSERT_EQ(content.children().size(), 11u);
  EXPECT_FALSE(content.children()[0]->activeSelf()) << "the item template stays, hidden";
  EXPECT_EQ(content.children()[3]->GetComponentInChildren<engine::Text>()->text(), "Option 2");
  EXPECT_EQ(engine::WorldFrameOf(content).rect.height, 300);
  EXPECT_EQ(engine::WorldRect(*content.children()[3]).center(), ItemCentre(2));
  dropdown->Show();
  EXPECT_EQ(CanvasChildren().size(), 3u) << "an open list is not opened again";
  events().Tap({0, 200});
  EXPECT_EQ(clicks, 1) << "the blocker above the dropdown took the tap";
  EXPECT_EQ(closings, 1);
}

TEST_F(DropdownExtendTest, AClickOnAnItemChoosesItAndClosingTheListTellsTheGame) {
  events().Tap({0, 200});
  events().Tap(ItemCentre(2));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_EQ(dropdown->captionText()->text(), "Option 2");
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(dropdown->IsExpanded());
  Frame();
  EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Dropdown"}));
  EXPECT_FALSE(dropdown->mDropdownList);
}

TEST_F(DropdownExtendTest, AClickBesideTheListClosesItThroughTheBlocker) {
  events().Tap({0, 200});
  events().Tap({400, -400});
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_TRUE(values.empty());
  Frame();
  EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Dropdown"}));
}

TEST_F(DropdownExtendTest, ADestroyedDropdownDropsItsCallbacks) {
  events().Tap({0, 200});
  engine::DestroyImmediate(dropdown.get());
  EXPECT_EQ(closings, 1) << "its open list closes with it";
  Frame();
  EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"Dropdown"}));
}

TEST_F(DropdownExtendTest, JunmpToAddsToTheContentsPositionUnlessTheItemShows) {
  dropdown->JunmpTo(7);  // never opened: nothing to scroll
  events().Tap({0, 200});
  GameObject& content = Content();
  content.transform().anchoredPosition = {5, 10};
  dropdown->JunmpTo(0);
  dropdown->JunmpTo(4);  // its bottom is the list's
  EXPECT_EQ(content.transform().anchoredPosition, (Vector2{5, 10}));
  // bottom 240, list 150, item 30, half of the five shown truncated to 2: 240 - 150 + 60.
  dropdown->JunmpTo(7);
  EXPECT_EQ(content.transform().anchoredPosition, (Vector2{5, 160}));
  dropdown->JunmpTo(7);
  EXPECT_EQ(content.transform().anchoredPosition, (Vector2{5, 310}));
}

TEST_F(DropdownExtendTest, JunmpToStopsWhenTheListHasNoScrollView) {
  events().Tap({0, 200});
  GameObject& content = Content();
  engine::DestroyImmediate(dropdown->mDropdownList->GetComponent<engine::ScrollRect>().get());
  dropdown->JunmpTo(7);
  EXPECT_EQ(content.transform().anchoredPosition, (Vector2{0, 0}));
}

// Without callbacks the extended dropdown is the plain one.
TEST_F(DropdownTest, AClickWithNoOnClickBehavesAsThePlainDropdown) {
  auto outcome = [this](engine::Dropdown& dropdown) {
    std::vector<std::string> seen;
    events().Tap({0, 200});
    for (const auto& name : CanvasChildren()) seen.push_back(name);
    events().Tap(ItemCentre(3));
    seen.push_back(std::to_string(dropdown.value()) + " " + dropdown.captionText()->text());
    Frame();
    seen.push_back(std::to_string(canvas->children().size()));
    engine::DestroyImmediate(dropdown.gameObject().get());
    return seen;
  };
  std::vector<std::string> plain = outcome(*MakeDropdown<engine::Dropdown>());
  std::vector<std::string> extended = outcome(*MakeDropdown<DropdownExtend>());
  EXPECT_EQ(extended, plain);
  EXPECT_EQ(plain, (std::vector<std::string>{"Dropdown", "Blocker", "Dropdown List", "3 Option 3", "1"}));
}

}  // namespace
}  // namespace Runtime
