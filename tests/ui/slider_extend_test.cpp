#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_fixture.h"
#include "ui/SliderExtend.h"

namespace Runtime {
namespace {

class SliderExtendTest : public engine::UiTest {};

TEST_F(SliderExtendTest, TheCallbacksFollowTheSlidersOwnPointerHandling) {
  auto slider = Box("Slider", canvas, {400, 20})->AddComponent<SliderExtend>();
  std::vector<std::string> journal;
  slider->SetPointerDownEvent([&] { journal.push_back("down at " + std::to_string(slider->value())); });
  slider->SetPointerUpEvent([&] { journal.push_back("up at " + std::to_string(slider->value())); });
  auto& events = engine().eventSystem();
  events.PointerDown(0, {100, 0});
  events.PointerMove(0, {-100, 0});
  events.PointerUp(0, {-100, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"down at 0.750000", "up at 0.250000"}));
  slider->SetPointerDownEvent(nullptr);
  events.Tap({0, 0});
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

}  // namespace
}  // namespace Runtime
