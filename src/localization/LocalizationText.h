#pragma once

#include <optional>
#include <string>

#include "engine/event.h"
#include "engine/object.h"

namespace Runtime {

// Keeps the text control on its object translated: translated once when created, and again on
// every language switch, always from the first text it saw there.
class LocalizationText : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Sets the control's text to the translation of its first text.
  void Translate();

  // The untranslated text; absent until the control's text was first taken.
  const std::optional<std::string>& originText() const { return originText_; }

 private:
  std::optional<std::string> originText_;
  std::optional<engine::Event<const std::string&>::Token> subscription_;
};

}  // namespace Runtime
