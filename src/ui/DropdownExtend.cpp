/*
 * Adds callbacks to the base dropdown's click and blocker handling, and keeps the list it creates
 * so that JunmpTo can scroll it.
 */
#include "ui/DropdownExtend.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Runtime {

void DropdownExtend::OnPointerClick(engine::PointerEventData& eventData) {
  // The base goes first, so onClick runs once the click has been handled.
  Dropdown::OnPointerClick(eventData);
  if (onClick) onClick();
}

void DropdownExtend::OnDestroy() {
  // Dropping the functions also releases whatever they captured.
  onClick = nullptr;
  onDestroyBlockerEvent = nullptr;
}

engine::Ref<engine::GameObject> DropdownExtend::CreateDropdownList(engine::GameObject& templateObject,
                                                                   engine::GameObject& canvas) {
  mDropdownList = Dropdown::CreateDropdownList(templateObject, canvas);
  return mDropdownList;
}

void DropdownExtend::DestroyBlocker(engine::GameObject& blocker) {
  Dropdown::DestroyBlocker(blocker);
  if (onDestroyBlockerEvent) onDestroyBlockerEvent();
}

// With 10 items of height 20 in a list of height 100, index 7 has its bottom at 160. That is 60
// below the view, and half a view of 2 items adds 40, so the content moves by 100. Index 4 ends at
// 100 and moves nothing.
void DropdownExtend::JunmpTo(int index) {
  if (!mDropdownList) return;
  auto scrollRect = mDropdownList->GetComponent<engine::ScrollRect>();
  if (!scrollRect || !scrollRect->content()) return;
  engine::GameObject& content = *scrollRect->content();
  // The content holds the item template beside the items.
  auto items = static_cast<float>(content.children().size()) - 1;
  // Guards the division below when there is only the template or nothing.
  if (items <= 0) return;
  float itemHeight = engine::WorldFrameOf(content).rect.height / items;
  float bottom = itemHeight * static_cast<float>(index + 1);
  float listHeight = engine::WorldFrameOf(*mDropdownList).rect.height;
  if (bottom <= listHeight) return;
  auto half = static_cast<int>(listHeight / itemHeight * 0.5f);
  engine::Vector2& position = content.transform().anchoredPosition;
  position.y = bottom - listHeight + itemHeight * static_cast<float>(half) + position.y;
}

}  // namespace Runtime
