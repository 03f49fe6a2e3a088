/*
 * Finds a row's texts among the root's direct children, then fills them by position, the first
 * with column 0.
 */
#include "engine/recycle_scroll/tuple_views_holder.h"

#include <algorithm>

namespace engine {

void TupleViewsHolder::CollectViews() {
  valueTexts_.clear();
  for (const auto& child : root()->children()) {
    Ref<Text> text = child->GetComponent<Text>();
    if (!text) continue;
    if (child->name() == "IndexText")
      indexText_ = text;
    else
      valueTexts_.push_back(text);
  }
}

void TupleViewsHolder::UpdateViews(const Tuple& tuple, const TableColumns& columns) {
  int shown = std::min({valueTextCount(), tuple.length(), columns.count()});
  // A text destroyed since it was collected reads as null and is skipped, without shifting later
  // columns.
  for (int column = 0; column < shown; ++column)
    if (Text* text = valueTexts_[column].get()) text->setText(TableValueText(tuple.GetValue(column)));
}

}  // namespace engine
