#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/text.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

// One entry of a dropdown's list.
struct OptionData {
  std::string text;
  friend bool operator==(const OptionData&, const OptionData&) = default;
};

// A control showing its chosen option; a click opens a list of every option. The list is a copy
// of `template` (an inactive object below the dropdown) made under the canvas, the dropdown's top
// ancestor, where the template lies on screen, above a full-canvas input blocker: a click on the
// blocker closes the list, a click on an item chooses it and closes the list. The template's first
// button is the item template: it stays in the copy, inactive, and each option gets a copy of it
// below it, one item height apart, its text the option's; the items' parent grows to hold them.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  Ref<GameObject> templateObject() const { return template_; }
  void setTemplateObject(Ref<GameObject> object) { template_ = object; }
  // Shows the chosen option's text.
  Ref<Text> captionText() const { return captionText_; }
  void setCaptionText(Ref<Text> text);

  const std::vector<OptionData>& options() const { return options_; }
  void setOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int value() const { return value_; }
  // Kept within the options; raises onValueChanged when it changes.
  void setValue(int value);
  Event<int>& onValueChanged() { return onValueChanged_; }

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();

  void OnPointerClick(PointerEventData&) override;
  void OnDisable() override { Hide(); }

 protected:
  // The list made from the template under `canvas`, and its input blocker.
  virtual Ref<GameObject> CreateDropdownList(GameObject& templateObject, GameObject& canvas);
  virtual Ref<GameObject> CreateBlocker(GameObject& canvas);
  virtual void DestroyDropdownList(GameObject& list);
  virtual void DestroyBlocker(GameObject& blocker);

 private:
  void AddItems(GameObject& list);
  void RefreshShownValue();

  Ref<GameObject> template_;
  Ref<Text> captionText_;
  std::vector<OptionData> options_;
  int value_ = 0;
  Event<int> onValueChanged_{"onValueChanged handler"};
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
