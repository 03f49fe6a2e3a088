#include "engine/clone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/type_builder.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A base with a limit that its derived type's score is clamped to: copied base first, a score
// above the default limit survives.
class Counter : public Component {
 public:
  int limit = 10;
};

// Records what its Awake saw of its fields, and how often it woke and started.
class Scoreboard : public Counter {
 public:
  void Awake() override {
    ++awakes;
    scoreAtAwake = score_;
    captionAtAwake = caption ? caption->text() : "<none>";
  }
  void Start() override { ++starts; }
  int score() const { return score_; }
  void setScore(int score) { score_ = std::min(score, limit); }

  std::string label;
  Ref<Text> caption;
  Ref<GameObject> home;
  Ref<Scoreboard> self;
  int awakes = 0;
  int starts = 0;
  int scoreAtAwake = -1;
  std::string captionAtAwake;

 private:
  int score_ = 0;
};

class Stray : public Component {};    // not registered: its registered base is Component
class Sealed : public Component {};   // registered without a factory
class Fragile : public Component {};  // its one property refuses every write

// Counts the objects of its type that woke.
int watchersAwoken = 0;
class Watcher : public Component {
 public:
  void Awake() override { ++watchersAwoken; }
};

class CloneTest : public testsupport::EngineTest {
 protected:
  CloneTest() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<Counter, Component>("Test.Counter").Field("limit", &Counter::limit);
    registry.Register<Scoreboard, Counter>("Test.Scoreboard")
        .Property("score", &Scoreboard::score, &Scoreboard::setScore)
        .Field("label", &Scoreboard::label)
        .Field("caption", &Scoreboard::caption)
        .Field("home", &Scoreboard::home)
        .Field("self", &Scoreboard::self)
        .Property("awakes", [](const Scoreboard& board) { return board.awakes; });
    registry.Register<Sealed, Component>("Test.Sealed").Factory(nullptr);
    registry.Register<Fragile, Component>("Test.Fragile")
        .Property(
            "locked", [](const Fragile&) { return 1; },
            [](Fragile&, int) { throw std::runtime_error("refused"); });
    registry.Register<Watcher, Component>("Test.Watcher");
    watchersAwoken = 0;
    BuildBoard();
  }

  // Board (a scene root)
  //   Title: Text
  //   Hidden (inactive): Scoreboard
  //   Bar: Slider, Button, Image (disabled)
  void BuildBoard() {
    board_ = GameObject::Create("Board");
    auto& transform = board_->transform();
    transform.sizeDelta = {600, 400};
    transform.anchoredPosition = {10, -20};
    transform.anchorMin = {0, 0.25f};
    transform.anchorMax = {1, 0.75f};
    transform.pivot = {0, 1};
    transform.localScale = {2, 2, 1};

    auto title = GameObject::Create("Title", board_)->AddComponent<Text>();
    title->setText("Score");
    title->setFontSize(30);
    title->setColor({1, 0, 0, 1});

    GameObject* hidden = GameObject::Create("Hidden", board_);
    hidden->SetActive(false);
    hidden->AddComponent<Scoreboard>()->setScore(3);

    GameObject* bar = GameObject::Create("Bar", board_);
    auto slider = bar->AddComponent<Slider>();
    slider->setLimits(0, 100);
    slider->setValue(60);
    bar->AddComponent<Button>()->setInteractable(false);
    auto image = bar->AddComponent<Image>();
    image->setSprite("bar");
    image->setFillAmount(0.25f);
    image->setRaycastTarget(false);
    image->setEnabled(false);

    scoreboard_ = board_->AddComponent<Scoreboard>();
    scoreboard_->limit = 50;
    scoreboard_->setScore(40);
    scoreboard_->label = "hi";
    scoreboard_->caption = title;
    scoreboard_->home = canvas_;
    scoreboard_->self = scoreboard_;
  }

  GameObject* canvas_ = GameObject::Create("Canvas");
  GameObject* board_ = nullptr;
  Ref<Scoreboard> scoreboard_;
};

std::vector<std::string> ChildNames(const GameObject& object) {
  std::vector<std::string> names;
  for (const auto& child : object.children()) names.push_back(child->name());
  return names;
}

TEST_F(CloneTest, CopiesTheTreeWithEveryPropertyAndReferencesIntoTheCopy) {
  auto copy = Instantiate(*board_, canvas_);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), board_);
  EXPECT_EQ(copy->parent(), canvas_);
  EXPECT_EQ(copy->name(), "Board");
  EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"Title", "Hidden", "Bar"}));
  EXPECT_FALSE(copy->FindChild("Hidden")->activeSelf());
  EXPECT_TRUE(copy->FindChild("Bar")->activeSelf());

  const auto& transform = copy->transform();
  EXPECT_EQ(transform.sizeDelta, (Vector2{600, 400}));
  EXPECT_EQ(transform.anchoredPosition, (Vector2{10, -20}));
  EXPECT_EQ(transform.anchorMin, (Vector2{0, 0.25f}));
  EXPECT_EQ(transform.anchorMax, (Vector2{1, 0.75f}));
  EXPECT_EQ(transform.pivot, (Vector2{0, 1}));
  EXPECT_EQ(transform.localScale, (Vector3{2, 2, 1}));

  auto title = copy->FindChild("Title")->GetComponent<Text>();
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Score");
  EXPECT_EQ(title->fontSize(), 30);
  EXPECT_EQ(title->color(), (Color{1, 0, 0, 1}));
  auto* bar = copy->FindChild("Bar").get();
  EXPECT_EQ(bar->components().size(), 3u);
  EXPECT_EQ(bar->GetComponent<Slider>()->maxValue(), 100.0f);
  EXPECT_EQ(bar->GetComponent<Slider>()->value(), 60.0f) << "the limits are copied before the value";
  EXPECT_FALSE(bar->GetComponent<Button>()->interactable());
  auto image = bar->GetComponent<Image>();
  EXPECT_EQ(image->sprite(), "bar");
  EXPECT_EQ(image->fillAmount(), 0.25f);
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_FALSE(image->enabled());

  auto board = copy->GetComponent<Scoreboard>();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->limit, 50);
  EXPECT_EQ(board->score(), 40) << "the base's limit is copied before the score it clamps";
  EXPECT_EQ(board->label, "hi");
  EXPECT_EQ(board->caption, title) << "a reference into the tree follows to the copy";
  EXPECT_EQ(board->self, board);
  EXPECT_EQ(board->home, canvas_) << "a reference out of the tree is kept";
  EXPECT_EQ(copy->FindChild("Hidden")->GetComponent<Scoreboard>()->score(), 3);
}

TEST_F(CloneTest, TheCopyWakesWithItsFieldsSetAndItsInactivePartsAsleep) {
  auto copy = Instantiate(*board_, nullptr);
  auto board = copy->GetComponent<Scoreboard>();
  EXPECT_EQ(board->awakes, 1);
  EXPECT_EQ(board->scoreAtAwake, 40);
  EXPECT_EQ(board->captionAtAwake, "Score");
  EXPECT_FALSE(copy->FindChild("Bar")->GetComponent<Image>()->isActiveAndEnabled());

  auto hidden = copy->FindChild("Hidden")->GetComponent<Scoreboard>();
  EXPECT_EQ(hidden->awakes, 0);
  Frame();
  EXPECT_EQ(board->starts, 1);
  EXPECT_EQ(hidden->starts, 0);
  copy->FindChild("Hidden")->SetActive(true);
  EXPECT_EQ(hidden->awakes, 1);
  EXPECT_EQ(hidden->scoreAtAwake, 3);
}

TEST_F(CloneTest, TheOriginalStaysAsItWasAndApartFromTheCopy) {
  auto copy = Instantiate(*board_, canvas_);
  EXPECT_EQ(scoreboard_->awakes, 1) << "the original does not wake again";
  EXPECT_EQ(scoreboard_->caption, board_->FindChild("Title")->GetComponent<Text>());
  EXPECT_EQ(ChildNames(*board_), (std::vector<std::string>{"Title", "Hidden", "Bar"}));

  copy->GetComponent<Scoreboard>()->caption->setText("changed");
  copy->GetComponent<Scoreboard>()->setScore(1);
  copy->transform().sizeDelta = {1, 1};
  EXPECT_EQ(scoreboard_->caption->text(), "Score");
  EXPECT_EQ(scoreboard_->score(), 40);
  EXPECT_EQ(board_->transform().sizeDelta, (Vector2{600, 400}));

  DestroyImmediate(copy.get());
  ASSERT_TRUE(scoreboard_);
  EXPECT_TRUE(scoreboard_->caption);
  EXPECT_EQ(scoreboard_->self, scoreboard_);
}

TEST_F(CloneTest, ACopyUnderTheOriginalCopiesTheTreeAsItWas) {
  auto copy = Instantiate(*board_, board_);
  EXPECT_EQ(copy->parent(), board_);
  EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"Title", "Hidden", "Bar"}));
  EXPECT_EQ(ChildNames(*board_), (std::vector<std::string>{"Title", "Hidden", "Bar", "Board"}));
}

struct BadClone {
  const char* name;
  void (*spoil)(GameObject& bar);
  const char* message;
};

class BadCloneTest : public CloneTest, public ::testing::WithParamInterface<BadClone> {};

TEST_P(BadCloneTest, IsAnErrorThatLeavesNothingUnderTheParent) {
  auto* bar = board_->FindChild("Bar").get();
  bar->AddComponent<Watcher>();
  GetParam().spoil(*bar);
  watchersAwoken = 0;
  try {
    Instantiate(*board_, canvas_);
    FAIL() << "expected an error";
  } catch (const TemplateError& e) {
    std::string what = e.what();
    EXPECT_EQ(what.rfind("clone of \"Board\": ", 0), 0u) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
  EXPECT_TRUE(canvas_->children().empty());
  EXPECT_EQ(watchersAwoken, 0) << "no part of the copy woke";
  EXPECT_EQ(scoreboard_->awakes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCloneTest,
    ::testing::Values(
        BadClone{
            "Unregistered", [](GameObject& bar) { bar.AddComponent<Stray>(); },
            "a component of \"Bar\" is of a type that is not registered (derived from engine.Component)"},
        BadClone{"NoFactory", [](GameObject& bar) { bar.AddComponent<Sealed>(); },
                 "the component type \"Test.Sealed\" of \"Bar\" makes no object"},
        BadClone{"CopyThrows", [](GameObject& bar) { bar.AddComponent<Fragile>(); },
                 "a field of \"Test.Fragile\" on \"Bar\" cannot be copied: locked: refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloneTest, ADestroyedObjectIsRefused) {
  auto keep = board_->shared_from_this();
  DestroyImmediate(board_);
  EXPECT_THROW(Instantiate(*board_, canvas_), TemplateError);
  EXPECT_TRUE(canvas_->children().empty());
}

TEST_F(CloneTest, ADestroyedParentIsAnErrorThatBuildsNothing) {
  auto canvasMemory = SharedFrom(*canvas_);  // as a caller's raw pointer would still see it
  DestroyImmediate(canvas_);
  EXPECT_THROW(Instantiate(*board_, canvas_), TemplateError);
  EXPECT_TRUE(canvasMemory->children().empty());
  EXPECT_EQ(engine().world().activeScene().roots().size(), 1u) << "the original alone";
}

}  // namespace
}  // namespace engine
