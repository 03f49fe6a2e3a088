/*
 * Keeps one tab of a bar selected and tells listeners when that changes; a tab's index is its
 * place among the object's children. ChoiceTab and a click move curIndex into prevIndex before
 * storing the new index, while Start sets them from the default index. All three end in
 * SelectionStep, which reads both indices, updates the buttons and currentTab, and then calls the
 * listeners.
 */
#include "lua/components/TabMenu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/ui/event_system.h"

namespace Runtime {
namespace {

engine::GameObject& Tab(const engine::GameObject& bar, int index) {
  const auto& children = bar.children();
  // The sign is tested first: a negative index cast to size_t would become a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= children.size())
    throw std::out_of_range("TabMenu: no tab " + std::to_string(index) + " (" +
                            std::to_string(children.size()) + " tabs)");
  return *children[static_cast<std::size_t>(index)];
}

engine::Button& ButtonOf(const engine::GameObject& tab) {
  auto button = tab.GetComponent<engine::Button>();
  if (!button) throw std::runtime_error("TabMenu: tab \"" + tab.name() + "\" has no button");
  return *button;
}

}  // namespace

void TabMenu::AddSwitchListener(TabSwitchListener listener) { listenerList.push_back(std::move(listener)); }

void TabMenu::RemoveSwitchListener(const void* identity) {
  auto found = std::find_if(listenerList.begin(), listenerList.end(),
                            [identity](const TabSwitchListener& l) { return l.identity == identity; });
  if (found != listenerList.end()) listenerList.erase(found);
}

void TabMenu::ChoiceTab(int idx) {
  Tab(*gameObject(), idx);  // a caller's error, before anything changes
  // The old index must be saved before curIndex is overwritten: from tab 2, ChoiceTab(0) gives
  // prevIndex 2 and curIndex 0.
  prevIndex = curIndex;
  curIndex = idx;
  SelectionStep();
}

void TabMenu::Start() {
  curIndex = defaultIndex_;
  // So the first notice names tab 0 as the one left.
  if (defaultIndex_ != 0) prevIndex = 0;
  // Tabs added later are not wired. The handler outlives neither the menu nor its use.
  engine::Ref<TabMenu> self(this);
  for (const auto& tab : gameObject()->children())
    ButtonOf(*tab).onClick().Add([self] {
      if (self) self->OnTabClick();
    });
  SelectionStep();
}

void TabMenu::OnDestroy() {
  listenerList.clear();
  // clear() alone keeps the vector's capacity; this asks for that memory back too.
  listenerList.shrink_to_fit();
}

// The handler is the same for each tab and carries no index, so the clicked tab is found by
// comparing the event system's selected object with the children. If none matches, the selection
// stays as it was.
void TabMenu::OnTabClick() {
  auto selected = engine::Engine::Get().eventSystem().currentSelectedGameObject();
  const auto& children = gameObject()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i].get() != selected.get()) continue;
    prevIndex = curIndex;
    curIndex = static_cast<int>(i);
    SelectionStep();
    return;
  }
}

void TabMenu::SelectionStep() {
  engine::GameObject& bar = *gameObject();
  // Unlocking every tab first frees the one left, whichever it was; then only the current one is
  // locked.
  for (const auto& tab : bar.children()) ButtonOf(*tab).setInteractable(true);
  // While prevIndex is -1, as when the bar starts on tab 0, listeners get null as the previous
  // tab.
  engine::Ref<engine::GameObject> previous = prevIndex != -1 ? &Tab(bar, prevIndex) : nullptr;
  engine::GameObject& current = Tab(bar, curIndex);
  ButtonOf(current).setInteractable(false);
  currentTab = &current;
  // A listener may change the list, or destroy the menu or a tab.
  auto listeners = listenerList;
  engine::Ref<TabMenu> self(this);
  engine::Ref<engine::GameObject> shown = &current;
  for (const auto& listener : listeners) {
    if (!self) return;
    engine::Guarded("TabMenu switch listener", [&] { listener.call(*this, shown.get(), previous.get()); });
  }
}

}  // namespace Runtime
