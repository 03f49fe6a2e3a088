#pragma once

#include "engine/graphic.h"
#include "engine/object.h"

namespace Runtime {

// The splash scene: fades the logo in, then loads the scene "Upgrade".
class SplashController : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 2.0f;

  void Start() override;

  engine::Ref<engine::Image> logo;
};

}  // namespace Runtime
