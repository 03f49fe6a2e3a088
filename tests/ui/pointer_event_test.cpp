/*
 * Plays pointer input on relays that lie side by side and compares the callbacks they pass on with
 * an expected journal. A drag that begins sets the static sOneMove and the dragged relay's own
 * isCurMove. While the shared flag is set the other relays pass nothing on, and the end of the
 * drag clears both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_fixture.h"
#include "ui/PointerEvent.h"

namespace Runtime {
namespace {

using engine::Vector2;

class PointerEventTest : public engine::UiTest {
 protected:
  // The flag is static and outlives a test, so one left set would silence the relays of the next.
  PointerEventTest() { PointerEvent::sOneMove = false; }

  // A PointerEvent whose callbacks write "<name> <what>" to the journal.
  engine::Ref<PointerEvent> Relay(const char* name, Vector2 position) {
    auto relay = Box(name, canvas, {100, 100}, position)->AddComponent<PointerEvent>();
    // The callbacks run long after this call, so each keeps its own copy of the name.
    std::string who = name;
    relay->onClick = [this, who] { journal.push_back(who + " click"); };
    relay->onBeginDragon = [this, who](const engine::PointerEventData&) {
      journal.push_back(who + " begin");
    };
    relay->onDrag = [this, who](const engine::PointerEventData& e) {
      journal.push_back(who + " drag " + std::to_string(static_cast<int>(e.position.x)));
    };
    relay->onEndDrag = [this, who](const engine::PointerEventData&) { journal.push_back(who + " end"); };
    return relay;
  }

  engine::EventSystem& events() { return engine().eventSystem(); }

  std::vector<std::string> journal;
  engine::Ref<PointerEvent> a = Relay("A", {-200, 0});
  engine::Ref<PointerEvent> b = Relay("B", {200, 0});
};

TEST_F(PointerEventTest, WhileOneIsDraggedTheOthersClicksAndDragStartsAreIgnored) {
  events().PointerDown(0, {-200, 0});
  // This one move both begins the drag and reports its first position, which gives two journal
  // entries.
  events().PointerMove(0, {-180, 0});
  EXPECT_TRUE(PointerEvent::sOneMove);
  EXPECT_TRUE(a->isCurMove);
  // A tap and then a drag on B, each with a pointer of its own, leave no entry while pointer 0
  // still drags A.
  events().Tap({200, 0}, 1);
  events().PointerDown(2, {200, 0});
  events().PointerMove(2, {230, 0});
  events().PointerMove(0, {-170, 0});
  events().PointerUp(2, {230, 0});
  EXPECT_FALSE(b->isCurMove);
  events().PointerUp(0, {-170, 0});
  EXPECT_FALSE(PointerEvent::sOneMove);
  EXPECT_FALSE(a->isCurMove);
  events().Tap({200, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"A begin", "A drag -180", "A drag -170", "A end", "B click"}));
}

TEST_F(PointerEventTest, OneDisabledOrDestroyedDuringItsDragEndsTheDrag) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "disabled");
    // A new relay for each round, placed above A and B so that the three do not overlap.
    engine::Ref<PointerEvent> dragged = Relay("C", {0, 300});
    journal.clear();
    events().PointerDown(0, {0, 300});
    events().PointerMove(0, {30, 300});
    ASSERT_TRUE(PointerEvent::sOneMove);
    if (destroy)
      engine::DestroyImmediate(dragged.get());
    else
      dragged->setEnabled(false);
    // The flag is cleared at once, without a frame in between. The rest of the gesture adds
    // nothing, not even an "end", and the tap shows that B answers again.
    EXPECT_FALSE(PointerEvent::sOneMove);
    events().PointerMove(0, {40, 300});
    events().PointerUp(0, {40, 300});
    events().Tap({200, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"C begin", "C drag 30", "B click"}));
  }
}

}  // namespace
}  // namespace Runtime
