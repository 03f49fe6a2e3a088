#include "ui/NonSpaceBreakingTextComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

class NonSpaceBreakingTextTest : public testsupport::EngineTest {
 protected:
  NonSpaceBreakingTextTest() {
    text->onVerticesDirty().Add([this] { seen.push_back(text->text()); });
  }

  engine::GameObject* label = engine::GameObject::Create("Label");
  engine::Text* text = label->AddComponent<engine::Text>();
  std::vector<std::string> seen;  // the text at each of its dirty notices
};

TEST_F(NonSpaceBreakingTextTest, EveryOrdinarySpaceBecomesANoBreakSpace) {
  NonSpaceBreakingTextComponent* keeper = label->AddComponent<NonSpaceBreakingTextComponent>();
  EXPECT_EQ(keeper->text.get(), text);
  text->setText("a b  c");
  EXPECT_EQ(text->text(),
            "a\xC2\xA0"
            "b\xC2\xA0\xC2\xA0"
            "c");
  EXPECT_EQ(seen, (std::vector<std::string>{"a b  c",
                                            "a\xC2\xA0"
                                            "b\xC2\xA0\xC2\xA0"
                                            "c"}))
      << "set once again, which ends the cycle";
  EXPECT_EQ(NonSpaceBreakingTextComponent::no_breaking_space, "\u00A0");
}

TEST_F(NonSpaceBreakingTextTest, ATextWithoutSpacesIsLeftAloneAndNotSetAgain) {
  label->AddComponent<NonSpaceBreakingTextComponent>();
  text->setText(
      "abc\xC2\xA0"
      "d");
  EXPECT_EQ(text->text(),
            "abc\xC2\xA0"
            "d");
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(NonSpaceBreakingTextTest, SpacesAlreadyThereChangeAtTheNextNotice) {
  text->setText("x y");
  NonSpaceBreakingTextComponent* keeper = label->AddComponent<NonSpaceBreakingTextComponent>();
  EXPECT_EQ(text->text(), "x y");
  text->setColor({1, 0, 0, 1});
  EXPECT_EQ(text->text(), "x\xC2\xA0y");
  engine::Destroy(keeper);
  Frame();
  text->setText("p q");
  EXPECT_EQ(text->text(), "p q") << "a destroyed component no longer listens";
}

TEST_F(NonSpaceBreakingTextTest, AnObjectWithoutATextHasNothingToKeep) {
  NonSpaceBreakingTextComponent* keeper =
      engine::GameObject::Create("Bare")->AddComponent<NonSpaceBreakingTextComponent>();
  EXPECT_FALSE(keeper->text);
  engine::Destroy(keeper->gameObject().get());
  Frame();
}

}  // namespace
