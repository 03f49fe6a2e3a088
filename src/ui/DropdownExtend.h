#pragma once

#include <functional>

#include "engine/ui/dropdown.h"

namespace Runtime {

// The engine's dropdown telling the game about clicks on it and about its list closing, and
// scrolling its open list to an item.
class DropdownExtend : public engine::Dropdown {
 public:
  std::function<void()> onClick;
  std::function<void()> onDestroyBlockerEvent;
  // The list of the open dropdown (absent until it first opens, and once it is gone).
  engine::Ref<engine::GameObject> mDropdownList;

  void SetOnClikEvent(std::function<void()> func) { onClick = std::move(func); }
  void SetDestroyBlockerEvent(std::function<void()> func) { onDestroyBlockerEvent = std::move(func); }
  // Scrolls the open list so that item `index` shows, adding to where its content is.
  void JunmpTo(int index);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnDestroy() override;

 protected:
  engine::Ref<engine::GameObject> CreateDropdownList(engine::GameObject& templateObject,
                                                     engine::GameObject& canvas) override;
  void DestroyBlocker(engine::GameObject& blocker) override;
};

}  // namespace Runtime
