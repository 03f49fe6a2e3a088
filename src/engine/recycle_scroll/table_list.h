#pragma once

#include <memory>

#include "engine/recycle_scroll/recycling_list.h"
#include "engine/recycle_scroll/tuple_provider.h"
#include "engine/recycle_scroll/tuple_views_holder.h"

namespace engine {

// A recycling list of table rows: the item template is the row template, each row a
// TupleViewsHolder filled from the provider's tuple at its index.
class TableList : public RecyclingList {
 public:
  // Takes the columns and rows, and resets the list with them.
  void ResetTable(std::shared_ptr<TupleProvider> provider);
  // The list again with the current rows (after they changed in place).
  void ResetTableWithCurrentData();
  // False when the rows do not sort; otherwise every row is bound again.
  bool SortByColumn(int column, SortDirection direction);

  const TupleProvider* tuples() const { return provider_.get(); }

 protected:
  std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int itemIndex) override;
  // Fills the row from its tuple; derived tables add to the row after this.
  void UpdateViewsHolder(ItemViewsHolder& holder) override;

 private:
  std::shared_ptr<TupleProvider> provider_;
};

}  // namespace engine
