#pragma once

#include <memory>
#include <vector>

#include "engine/recycle_scroll/recycling_list.h"
#include "lua/views/LuaItemViewsHolder.h"
#include "lua/views/LuaOSAItemModels.h"
#include "lua/views/LuaOSAItemsAdapter.h"

namespace Runtime {

// A recycling list driven from Lua: items of varying size and template. The delegate's
// "osaListCreateViewsHolder" may choose a template per item index (nil: the list's item template),
// "osaListUpdateViewsHolder" fills a holder from its item's table, "osaListRetrieveDatas" fetches
// more items. Items are measured from their views when first shown, and all again after the
// scroll view's own size changes.
class LuaOSAListAdapter : public LuaOSAItemsAdapter<engine::RecyclingList, LuaListItemModel> {
 public:
  // Incremental changes through the item data store; the end edge is not frozen unless asked.
  void InsertItemsAt(int index, const std::vector<engine::LuaRef>& datas);
  // A looping list is replaced by the new items instead.
  void AppendItems(const std::vector<engine::LuaRef>& datas, bool freezeEndEdge);
  void AppendItems(Models models, bool freezeEndEdge);
  void RemoveItemsFrom(int index, int count);

  void ScrollTo(int itemIndex, float duration) override;

 protected:
  std::unique_ptr<engine::ItemViewsHolder> CreateViewsHolder(int itemIndex) override;
  void UpdateViewsHolder(engine::ItemViewsHolder& holder) override;
  void OnBeforeRecycleOrDisableViewsHolder(engine::ItemViewsHolder& holder, int newItemIndex) override;
  void OnItemSizeChanged(int itemIndex, double oldSize, double newSize) override;
  void OnScrollViewSizeChanged() override;

  const char* RetrieveFunctionName() const override { return "osaListRetrieveDatas"; }
  void AppendRetrieved(Models models) override { AppendItems(std::move(models), false); }
};

}  // namespace Runtime
