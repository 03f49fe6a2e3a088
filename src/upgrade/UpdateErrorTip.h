#pragma once

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/object.h"
#include "engine/text.h"

namespace Runtime {

// The retry window: an error text; both of its buttons remove it and run the retry action.
class UpdateErrorTip : public engine::Component {
 public:
  engine::Ref<engine::Text> txtTip;
  engine::Ref<engine::Button> btnRetry;
  engine::Ref<engine::Button> btnClose;

  // Called once per window; `retryCb` may be empty.
  void SetTip(const std::string& msg, std::function<void()> retryCb);
};

}  // namespace Runtime
