#pragma once

#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"

namespace Runtime {

class TabMenu;

// A tab-switch listener: the call, with what identifies the function it stands for (for Lua
// functions, the function itself), so that removing names it again.
struct TabSwitchListener {
  using Call = std::function<void(TabMenu& menu, engine::GameObject* current, engine::GameObject* previous)>;
  const void* identity = nullptr;
  Call call;
};

// Turns the buttons under its object into a tab bar: every direct child is a tab and carries a
// button. The current tab's button cannot be clicked; listeners hear of every switch.
class TabMenu : public engine::Component {
 public:
  int DefaultIndex() const { return defaultIndex_; }
  void setDefaultIndex(int index) { defaultIndex_ = index; }
  int CurrentIndex() const { return curIndex; }
  // -1 for none.
  int PrevIndex() const { return prevIndex; }
  engine::Ref<engine::GameObject> Current() const { return currentTab; }

  // The same function may be added twice; it is then called twice.
  void AddSwitchListener(TabSwitchListener listener);
  // Removes the first listener of that identity.
  void RemoveSwitchListener(const void* identity);
  void RemoveAllSwitchListener() { listenerList.clear(); }
  const std::vector<TabSwitchListener>& listeners() const { return listenerList; }

  // Selects tab `idx` (the current one again notifies with it as both current and previous);
  // std::out_of_range when there is no such child.
  void ChoiceTab(int idx);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnTabClick();
  void SelectionStep();

  int defaultIndex_ = 0;
  int curIndex = 0;
  int prevIndex = -1;
  engine::Ref<engine::GameObject> currentTab;
  std::vector<TabSwitchListener> listenerList;
};

}  // namespace Runtime
