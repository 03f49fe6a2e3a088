#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/recycle_scroll/recycling_list.h"
#include "ui_fixture.h"

namespace engine {

// A list that records what the kit asks of it. With `heights` set, each binding gives the item's
// views that height and asks for measuring once per item, as content-sized items do.
class RecordingList : public RecyclingList {
 public:
  std::vector<int> bound;                       // item index per binding
  std::vector<std::pair<int, int>> recycled;    // (old item, new item or -1)
  std::vector<std::pair<int, double>> resized;  // (item, new size)
  std::shared_ptr<std::vector<int>> destroyed = std::make_shared<std::vector<int>>();  // item per holder
  std::vector<std::string> events;  // notifications in order
  std::function<float(int)> heights;
  std::vector<bool> measured;
  int created = 0;

 protected:
  std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int itemIndex) override {
    auto holder = std::make_unique<ItemViewsHolder>();
    holder->Init(*params().itemTemplate, *params().content, itemIndex);
    ++created;
    return holder;
  }
  void UpdateViewsHolder(ItemViewsHolder& holder) override {
    int item = holder.itemIndex();
    bound.push_back(item);
    events.push_back("bind " + std::to_string(item));
    if (!heights) return;
    if (measured.size() < static_cast<size_t>(itemsCount())) measured.resize(itemsCount(), false);
    holder.root()->transform().sizeDelta.y = heights(item);
    if (measured[item]) return;
    holder.MarkForRebuild();
    ScheduleComputeVisibilityTwinPass(true);
  }
  void OnBeforeRecycleOrDisableViewsHolder(ItemViewsHolder& holder, int newItemIndex) override {
    recycled.emplace_back(holder.itemIndex(), newItemIndex);
  }
  void OnItemSizeChanged(int itemIndex, double, double newSize) override {
    resized.emplace_back(itemIndex, newSize);
    measured[itemIndex] = true;
  }
  void OnScrollViewSizeChanged() override {
    events.push_back("size changed");
    measured.assign(measured.size(), false);
  }
  void OnBeforeDestroyViewsHolder(ItemViewsHolder& holder) override {
    destroyed->push_back(holder.itemIndex());
    RecyclingList::OnBeforeDestroyViewsHolder(holder);
  }
};

// A vertical list in a 1000-high viewport under the canvas, items 100 high by default.
class RecycleTest : public UiTest {
 protected:
  RecordingList& MakeList(int count, bool loop = false) {
    GameObject* view = Box("List", canvas, {400, 1000});
    content = GameObject::Create("Content", view);
    itemTemplate = Box("Item", canvas, {400, 100});
    itemTemplate->SetActive(false);
    list = view->AddComponent<RecordingList>().get();
    list->params().content = content;
    list->params().itemTemplate = itemTemplate;
    list->params().loop = loop;
    list->SetViewportExtent(1000);
    list->ResetItems(count);
    return *list;
  }
  std::vector<int> VisibleItems() const {
    std::vector<int> items;
    for (int i = 0; i < list->visibleCount(); ++i) items.push_back(list->visibleHolder(i).itemIndex());
    return items;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> items;
    for (int i = first; i <= last; ++i) items.push_back(i);
    return items;
  }

  GameObject* content = nullptr;
  GameObject* itemTemplate = nullptr;
  RecordingList* list = nullptr;
};

}  // namespace engine
