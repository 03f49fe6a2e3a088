#pragma once

#include <string_view>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/text.h"

// Keeps the text on its object from wrapping at spaces: each time the text's vertices are marked
// dirty, its ordinary spaces become no-break spaces.
class NonSpaceBreakingTextComponent : public engine::Component {
 public:
  static constexpr std::string_view no_breaking_space = "\xC2\xA0";

  engine::Ref<engine::Text> text;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnTextVerticesDirty();

  engine::Event<>::Token subscription_ = 0;
};
