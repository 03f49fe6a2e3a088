#include "engine/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

TEST(Event, AHandlerRemovedDuringARaiseIsNotCalledLaterInThatRaise) {
  Event<int> event;
  std::vector<std::string> seen;
  Event<int>::Token second = 0;
  event.Add([&](int value) {
    seen.push_back("first " + std::to_string(value));
    event.Remove(second);
  });
  second = event.Add([&](int value) { seen.push_back("second " + std::to_string(value)); });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2"}));
}

TEST(Event, AHandlerAddedDuringARaiseWaitsForTheNextOne) {
  Event<> event;
  int late = 0;
  std::optional<Event<>::Token> added;
  event.Add([&] {
    if (!added) added = event.Add([&] { ++late; });
  });
  event.Raise();
  EXPECT_EQ(late, 0);
  event.Raise();
  EXPECT_EQ(late, 1);
}

TEST(Event, AThrowingHandlerIsLoggedUnderTheEventsNameAndTheOthersStillRun) {
  LogCapture log;
  Event<> event("lowMemory handler");
  int after = 0;
  event.Add([] { throw std::runtime_error("out of luck"); });
  event.Add([&] { ++after; });
  event.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"lowMemory handler failed: out of luck"});
}

class EventTest : public testsupport::EngineTest {};

TEST_F(EventTest, AHandlerMayDestroyTheObjectWhoseEventItHandles) {
  auto object = GameObject::Create("b");
  auto button = object->AddComponent<Button>();
  int clicks = 0;
  button->onClick().Add([&] { DestroyImmediate(object); });
  button->onClick().Add([&] { ++clicks; });
  LogCapture log;
  button->Click();
  EXPECT_EQ(clicks, 1) << "the raise finishes from its own copy";
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
