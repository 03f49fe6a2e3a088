/*
 * Binds a holder to a cloned or given root; both ways end in Adopt, which sets the root and index
 * before CollectViews, because overrides read root().
 */
#include "engine/recycle_scroll/views_holder.h"

#include "engine/clone.h"

namespace engine {

void ItemViewsHolder::Init(const GameObject& itemTemplate, GameObject& content, int itemIndex) {
  Adopt(*Instantiate(itemTemplate, &content), itemIndex);
}

void ItemViewsHolder::Adopt(GameObject& root, int itemIndex) {
  root_ = &root;
  root.SetActive(true);
  itemIndex_ = itemIndex;
  CollectViews();
}

float ItemViewsHolder::PreferredSize(ScrollAxis axis) const {
  // A destroyed root measures 0.
  if (!IsAlive(root_.get())) return 0;
  const Vector2& size = root_->transform().sizeDelta;
  return axis == ScrollAxis::Vertical ? size.y : size.x;
}

}  // namespace engine
