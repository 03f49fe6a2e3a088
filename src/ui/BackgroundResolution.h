#pragma once

#include "engine/object.h"

// Stretches its object's rectangle, a background image, once when it is created so that it covers
// the screen: evenly on screens narrower than the design, then wider on screens wider than the
// image.
class BackgroundResolution : public engine::Component {
 public:
  void Awake() override;
};
