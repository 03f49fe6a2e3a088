#include "localization/LocalizationText.h"

#include <gtest/gtest.h>

#include "engine/text.h"
#include "localization/LocalizationManager.h"
#include "localization/localization_fixture.h"
#include "localization/mo_fixtures.h"

namespace Runtime {
namespace {

class LocalizationTextTest : public testsupport::LocalizationTest {
 protected:
  LocalizationTextTest() {
    testsupport::CompilePo(persistent_, "th", "msgid \"确定\"\nmsgstr \"ตกลง\"\n");
    testsupport::CompilePo(persistent_, "en",
                           "msgid \"确定\"\nmsgstr \"OK\"\n\nmsgid \"其他\"\nmsgstr \"Other\"\n");
    manager().SetLanguageInfo(R"({"th": {"mo": "th.mo", "ab": ""}, "en": {"mo": "en.mo", "ab": ""}})");
  }
  // The app's own manager, since the component follows that one.
  static LocalizationManager& manager() { return LocalizationManager::Instance(); }
  void Switch(const std::string& language) {
    ASSERT_TRUE(host_->StartCoroutine(manager().SwitchLanguage(language)).IsDone());
  }
  engine::Text* Label(const std::string& text) {
    auto label = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    label->setText(text);
    return label;
  }
};

TEST_F(LocalizationTextTest, TranslatesWhenCreatedAndOnEverySwitchFromItsFirstText) {
  Switch("th");
  auto* label = Label("确定");
  auto localized = label->gameObject()->AddComponent<LocalizationText>();
  EXPECT_EQ(label->text(), "ตกลง") << "translated when created";
  EXPECT_EQ(localized->originText(), "确定");
  label->setText("其他");  // the scripts change the text afterwards
  Switch("en");
  EXPECT_EQ(label->text(), "OK") << "still translated from the first text";
  Switch("th");
  EXPECT_EQ(label->text(), "ตกลง");
}

TEST_F(LocalizationTextTest, WithoutATextControlNothingHappensAndDestroyingUnsubscribes) {
  std::size_t before = manager().onSwitchLanguage().size();
  auto bare = engine::GameObject::Create("bare")->AddComponent<LocalizationText>();
  EXPECT_FALSE(bare->originText());
  auto* label = Label("确定");
  auto localized = label->gameObject()->AddComponent<LocalizationText>();
  EXPECT_EQ(manager().onSwitchLanguage().size(), before + 2);
  Switch("en");
  EXPECT_FALSE(bare->originText());
  EXPECT_EQ(label->text(), "OK");
  engine::DestroyImmediate(localized);
  engine::DestroyImmediate(bare->gameObject());
  EXPECT_EQ(manager().onSwitchLanguage().size(), before);
  Switch("th");
  EXPECT_EQ(label->text(), "OK") << "a destroyed component no longer translates";
}

TEST_F(LocalizationTextTest, ACatalogueThatFailsToLoadLeavesTextsUntranslated) {
  Switch("en");
  testsupport::WriteFile(persistent_ / "th.mo", "damaged");
  Switch("th");
  auto* label = Label("确定");
  label->gameObject()->AddComponent<LocalizationText>();
  EXPECT_EQ(label->text(), "确定");
}

}  // namespace
}  // namespace Runtime
