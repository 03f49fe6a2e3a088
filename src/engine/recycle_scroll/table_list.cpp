/*
 * Shows a provider's rows through the recycling list: a reset passes on the row count, and binding
 * reads the tuple at the holder's index. Sorting reorders the provider first, then refreshes the
 * list.
 */
#include "engine/recycle_scroll/table_list.h"

namespace engine {

void TableList::ResetTable(std::shared_ptr<TupleProvider> provider) {
  provider_ = std::move(provider);
  ResetTableWithCurrentData();
}

void TableList::ResetTableWithCurrentData() { ResetItems(provider_ ? provider_->count() : 0); }

bool TableList::SortByColumn(int column, SortDirection direction) {
  if (!provider_ || !provider_->Sort(column, direction)) return false;
  Refresh();
  return true;
}

std::unique_ptr<ItemViewsHolder> TableList::CreateViewsHolder(int itemIndex) {
  auto holder = std::make_unique<TupleViewsHolder>();
  holder->Init(*params().itemTemplate, *params().content, itemIndex);
  return holder;
}

void TableList::UpdateViewsHolder(ItemViewsHolder& holder) {
  if (!provider_) return;
  // The cast is unchecked, so an override of CreateViewsHolder must still return a
  // TupleViewsHolder.
  static_cast<TupleViewsHolder&>(holder).UpdateViews(provider_->Get(holder.itemIndex()),
                                                     provider_->columns());
}

}  // namespace engine
