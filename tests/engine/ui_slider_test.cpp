/*
 * Drives a slider through the event system's pointer calls and checks its value, its change
 * callbacks and the world rectangle of its fill. The fixture records each reported value, so a
 * test can compare the whole history with the moves it made. Pointer positions count from the
 * canvas centre, which puts the bar between x -200 and 200.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/slider.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A slider 400 wide at the centre, from 0 to 10.
class UiSliderTest : public UiTest {
 protected:
  UiSliderTest() {
    slider->setLimits(0, 10);
    slider->onValueChanged().Add([this](float value) { values.push_back(value); });
  }

  EventSystem& events() { return engine().eventSystem(); }

  Ref<Slider> slider = Box("Slider", canvas, {400, 20})->AddComponent<Slider>();
  std::vector<float> values;
};

TEST_F(UiSliderTest, APressSetsTheValueWhereThePointerIsAndADragMovesIt) {
  events().PointerDown(0, {-100, 0});
  // The press is 100 of 400 units from the left edge: 10 * 100 / 400 = 2.5.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_EQ(events().currentSelectedGameObject(), slider->gameObject());
  events().PointerMove(0, {100, 5});
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  events().PointerMove(0, {900, 300});  // off the bar: held at its end
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  events().PointerUp(0, {900, 300});
  EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(UiSliderTest, ANonInteractableSliderKeepsItsValue) {
  slider->setValue(4);
  slider->setInteractable(false);
  events().PointerDown(0, {-100, 0});
  events().PointerMove(0, {100, 0});
  events().PointerUp(0, {100, 0});
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
}

TEST_F(UiSliderTest, TheFillSpansFromTheLeftEdgeToTheValue) {
  slider->setValue(5);
  // The odd size must not survive: setFillRect lays the fill out at once, 200 wide for 5 of 10.
  auto fill = Box("Fill", slider->gameObject().get(), {999, 999});
  slider->setFillRect(fill);
  EXPECT_FLOAT_EQ(WorldRect(*fill).xMin(), -200.0f);
  EXPECT_FLOAT_EQ(WorldRect(*fill).width, 200.0f);
  EXPECT_FLOAT_EQ(WorldRect(*fill).height, 20.0f);
  events().PointerDown(0, {100, 0});
  EXPECT_FLOAT_EQ(WorldRect(*fill).width, 300.0f);
  slider->setValue(0);
  EXPECT_FLOAT_EQ(WorldRect(*fill).width, 0.0f);
}

}  // namespace
}  // namespace engine
