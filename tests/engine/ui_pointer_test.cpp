#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/ui/button_tap.h"
#include "engine/ui/pointer_handlers.h"
#include "ui_fixture.h"

namespace engine {
namespace {

std::vector<std::string> journal;

// Writes the pointer events it gets as "<object> <event>".
class Noting : public Component {
 protected:
  void Note(const std::string& what) { journal.push_back(gameObject()->name() + " " + what); }
  static std::string Where(Vector2 v) {
    return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
  }
};

// Takes drags only, as a scroll view does.
class DragOnly : public Noting, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override { Note("begin-drag " + Where(e.position)); }
  void OnDrag(PointerEventData& e) override { Note("drag " + Where(e.position) + " by " + Where(e.delta)); }
  void OnEndDrag(PointerEventData& e) override { Note("end-drag " + Where(e.position)); }
};

// Takes every pointer event.
class Recorder : public DragOnly,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IScrollHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnScroll(PointerEventData& e) override { Note("scroll " + Where(e.scrollDelta)); }
};

// Takes clicks only.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { journal.push_back(gameObject()->name() + " click"); }
};

class UiPointerTest : public UiTest {
 protected:
  UiPointerTest() { journal.clear(); }

  EventSystem& events() { return engine().eventSystem(); }
};

TEST_F(UiPointerTest, EventsGoToTheNearestHandlingAncestorOfTheObjectHit) {
  GameObject* card = Box("Card", canvas, {200, 200});
  card->AddComponent<Recorder>();
  Box("Face", card, {100, 100});  // no handler of its own
  events().Tap({10, 10});
  events().Scroll({10, 10}, {0, -3});
  events().Tap({400, 400});  // the canvas has no handler
  EXPECT_EQ(journal, (std::vector<std::string>{"Card down", "Card up", "Card click", "Card scroll 0,-3"}));
}

TEST_F(UiPointerTest, AReleaseOffThePressedObjectIsNoClickButStillReachesIt) {
  GameObject* a = Box("A", canvas, {100, 100}, {-200, 0});
  a->AddComponent<Recorder>();
  GameObject* b = Box("B", canvas, {100, 100}, {200, 0});
  b->AddComponent<Recorder>();
  events().setDragThreshold(1000);  // a move that starts no drag
  events().PointerDown(0, {-200, 0});
  events().PointerMove(0, {200, 0});
  events().PointerUp(0, {200, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"A down", "A up"}));
}

TEST_F(UiPointerTest, ADragBeginsPastTheThresholdAndKeepsThePointer) {
  GameObject* list = Box("List", canvas, {300, 300});
  list->AddComponent<Recorder>();
  events().PointerDown(0, {0, 0});
  events().PointerMove(0, {0, 9});  // within the threshold of 10
  events().PointerMove(0, {0, 12});
  events().PointerMove(0, {0, 600});  // off the list: the drag keeps it
  events().PointerUp(0, {0, 600});
  EXPECT_EQ(journal,
            (std::vector<std::string>{"List down", "List begin-drag 0,12", "List drag 0,12 by 0,3",
                                      "List drag 0,600 by 0,588", "List up", "List end-drag 0,600"}));
}

TEST_F(UiPointerTest, ADragOfAnAncestorReleasesThePressedObjectWithoutAClick) {
  GameObject* list = Box("List", canvas, {300, 300});
  list->AddComponent<DragOnly>();
  GameObject* cell = Box("Cell", list, {100, 100});
  cell->AddComponent<ClickOnly>();
  events().PointerDown(0, {0, 0});
  events().PointerMove(0, {20, 0});
  events().PointerUp(0, {20, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"List begin-drag 20,0", "List drag 20,0 by 20,0",
                                               "List end-drag 20,0"}));
  journal.clear();
  events().Tap({0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"Cell click"}));
}

TEST_F(UiPointerTest, PointersAreTrackedApart) {
  GameObject* a = Box("A", canvas, {100, 100}, {-200, 0});
  a->AddComponent<Recorder>();
  GameObject* b = Box("B", canvas, {100, 100}, {200, 0});
  b->AddComponent<Recorder>();
  events().PointerDown(1, {-200, 0});
  events().PointerDown(2, {200, 0});
  events().PointerUp(1, {-200, 0});
  events().PointerUp(2, {200, 0});
  events().PointerUp(2, {200, 0});  // no press left: nothing
  EXPECT_EQ(journal, (std::vector<std::string>{"A down", "B down", "A up", "A click", "B up", "B click"}));
}

TEST_F(UiPointerTest, AHandlerThatDestroysItsObjectEndsThePressQuietly) {
  struct SelfDestroying : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
  };
  GameObject* doomed = Box("Doomed", canvas, {100, 100});
  doomed->AddComponent<Recorder>();
  doomed->AddComponent<SelfDestroying>();
  events().PointerDown(0, {0, 0});
  events().PointerMove(0, {50, 0});
  events().PointerUp(0, {50, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"Doomed down"}));
}

TEST_F(UiPointerTest, PressingAControlSelectsItAndPressingElsewhereClearsTheSelection) {
  GameObject* tab = Box("Tab", canvas, {100, 100});
  Button* button = tab->AddComponent<Button>();
  GameObject* label = Box("Label", tab, {50, 20});
  events().Tap({0, 0});  // on the label: its button's object is selected
  EXPECT_EQ(events().currentSelectedGameObject(), tab);
  events().Tap({400, 400});
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
  button->setInteractable(false);
  events().Tap({0, 0});
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
  events().SetSelectedGameObject(label);
  DestroyImmediate(label);
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(UiPointerTest, AKeptSelectionReadsAsAbsentOnceItsObjectIsDestroyed) {
  GameObject* tab = Box("Tab", canvas, {100, 100});
  tab->AddComponent<Button>();
  events().Tap({0, 0});
  auto selected = events().currentSelectedGameObject();  // kept past the frame, as a caller may
  ASSERT_TRUE(selected);
  DestroyImmediate(tab);
  EXPECT_FALSE(selected);
  EXPECT_FALSE(events().currentSelectedGameObject());
}

TEST_F(UiPointerTest, ButtonsClickFromPointerEventsOnlyWhileInteractable) {
  GameObject* object = Box("Button", canvas, {200, 60});
  Button* button = object->AddComponent<Button>();
  int clicks = 0;
  button->onClick().Add([&] { ++clicks; });
  events().Tap({90, 25});
  EXPECT_EQ(clicks, 1);
  events().Tap({110, 25});  // outside the button
  button->setInteractable(false);
  events().Tap({0, 0});
  button->setInteractable(true);
  button->setEnabled(false);
  events().Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, AButtonTapClicksItOnlyWhereItCanBeHit) {
  GameObject* object = Box("Button", canvas, {200, 60}, {100, 100});
  Button* button = object->AddComponent<Button>();
  int clicks = 0;
  button->onClick().Add([&] { ++clicks; });
  EXPECT_TRUE(TapButton(*button));
  EXPECT_EQ(events().currentSelectedGameObject(), object);
  GameObject* cover = Box("Cover", canvas, {50, 50}, {100, 100});
  EXPECT_FALSE(TapButton(*button));
  cover->GetComponent<Image>()->setRaycastTarget(false);
  EXPECT_TRUE(TapButton(*button));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->onClick().size(), 1u) << "the tap's own listener is gone";
  // A click that destroys the button at once.
  button->onClick().Add([&] { DestroyImmediate(object); });
  EXPECT_TRUE(TapButton(*button));
}

}  // namespace
}  // namespace engine
