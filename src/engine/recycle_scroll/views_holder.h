#pragma once

#include "engine/object.h"
#include "engine/recycle_scroll/scroll_axis.h"

namespace engine {

// The views of one visible item: a copy of an item template under the list's content, bound to
// one item at a time and recycled for others. Derived holders find their views in CollectViews.
class ItemViewsHolder {
 public:
  virtual ~ItemViewsHolder() = default;

  // Copies `itemTemplate` under `content`, active, and collects the views of the copy.
  void Init(const GameObject& itemTemplate, GameObject& content, int itemIndex);
  // Takes `root` (already placed) as the views' root, and collects its views.
  void Adopt(GameObject& root, int itemIndex);

  GameObject* root() const { return root_.get(); }
  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index) { itemIndex_ = index; }
  bool rebuildPending() const { return rebuildPending_; }

  // Called once the root exists; the default finds nothing.
  virtual void CollectViews() {}
  // The views' layout changed: the item is measured again by the next two-pass visibility
  // computation that prefers the content's size.
  virtual void MarkForRebuild() { rebuildPending_ = true; }
  // The size the content asks for along `axis`: by default the root's size there, as the binding
  // (or the template) left it.
  virtual float PreferredSize(ScrollAxis axis) const;
  // The views are about to be destroyed.
  virtual void OnBeforeDestroy() {}

 private:
  friend class RecyclingList;
  Ref<GameObject> root_;
  int itemIndex_ = -1;
  long long slot_ = 0;  // the item's place among the repeats of a looping list
  bool rebuildPending_ = false;
};

}  // namespace engine
