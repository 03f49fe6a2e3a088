#pragma once

#include <vector>

#include "engine/recycle_scroll/tuple_provider.h"
#include "engine/recycle_scroll/views_holder.h"
#include "engine/text.h"

namespace engine {

// A table row's views: the row label in the child "IndexText" when the template has one, and a
// text per column, the Text controls of the root's other direct children in their order.
class TupleViewsHolder : public ItemViewsHolder {
 public:
  void CollectViews() override;
  // Each column's value as text; columns beyond the row's texts or the tuple's values are left.
  void UpdateViews(const Tuple& tuple, const TableColumns& columns);

  Text* indexText() const { return indexText_.get(); }
  int valueTextCount() const { return static_cast<int>(valueTexts_.size()); }
  Text* valueText(int column) const { return valueTexts_[column].get(); }

 private:
  Ref<Text> indexText_;
  std::vector<Ref<Text>> valueTexts_;
};

}  // namespace engine
