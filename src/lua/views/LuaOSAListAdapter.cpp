/*
 * Connects the kit's list callbacks to the Lua delegate, and Lua's item changes to the item data
 * store. The kit asks for a holder and then has it filled. A filled item whose size is still
 * pending is marked for rebuild and a measuring pass is scheduled; the size change reported back
 * clears the flag. The callbacks that run Lua hold a KitPass, so inKitPass() is true meanwhile.
 */
#include "lua/views/LuaOSAListAdapter.h"

#include "lua/views/LuaOSAHolders.h"

namespace Runtime {

void LuaOSAListAdapter::InsertItemsAt(int index, const std::vector<engine::LuaRef>& datas) {
  Data().InsertItems(index, Wrap(datas), false);
}

void LuaOSAListAdapter::AppendItems(const std::vector<engine::LuaRef>& datas, bool freezeEndEdge) {
  AppendItems(Wrap(datas), freezeEndEdge);
}

void LuaOSAListAdapter::AppendItems(Models models, bool freezeEndEdge) {
  if (params().loop)
    Data().ResetItems(std::move(models), freezeEndEdge);
  else
    Data().InsertItemsAtEnd(std::move(models), freezeEndEdge);
}

void LuaOSAListAdapter::RemoveItemsFrom(int index, int count) { Data().RemoveItems(index, count, false); }

void LuaOSAListAdapter::ScrollTo(int itemIndex, float duration) { SmoothScrollTo(itemIndex, duration); }

std::unique_ptr<engine::ItemViewsHolder> LuaOSAListAdapter::CreateViewsHolder(int itemIndex) {
  KitPass pass(*this);
  const engine::GameObject* itemTemplate = params().itemTemplate.get();
  auto chosen = CallLuaMethod<engine::GameObject*>(luaAdapterDelegate, "osaListCreateViewsHolder", itemIndex);
  // The list's own template stays in use unless the call gives a non-null object.
  if (chosen && *chosen) itemTemplate = *chosen;
  auto holder = std::make_unique<LuaListItemViewsHolder>();
  BuildHolder(*holder, *this, itemTemplate, itemIndex, "Runtime.LuaOSAListAdapter");
  return holder;
}

void LuaOSAListAdapter::UpdateViewsHolder(engine::ItemViewsHolder& holder) {
  KitPass pass(*this);
  auto& luaHolder = static_cast<LuaListItemViewsHolder&>(holder);
  // Held across the call: Lua may change the items while it fills the holder.
  ModelPtr model = Data().GetItem(holder.itemIndex());
  CallLuaMethod(luaAdapterDelegate, "osaListUpdateViewsHolder", luaHolder.luaHandle(), model->luaData);
  // The flag is not cleared here but in OnItemSizeChanged, so until a size change is reported each
  // refill asks for another measurement.
  if (!model->HasPendingVisualSizeChange) return;
  holder.MarkForRebuild();
  ScheduleComputeVisibilityTwinPass(true);
}

void LuaOSAListAdapter::OnBeforeRecycleOrDisableViewsHolder(engine::ItemViewsHolder& holder,
                                                            int newItemIndex) {
  KitPass pass(*this);
  RecyclingList::OnBeforeRecycleOrDisableViewsHolder(holder, newItemIndex);
  static_cast<LuaListItemViewsHolder&>(holder).OnClear();
}

void LuaOSAListAdapter::OnItemSizeChanged(int itemIndex, double oldSize, double newSize) {
  RecyclingList::OnItemSizeChanged(itemIndex, oldSize, newSize);
  ModelAt(itemIndex).HasPendingVisualSizeChange = false;
}

void LuaOSAListAdapter::OnScrollViewSizeChanged() {
  RecyclingList::OnScrollViewSizeChanged();
  // Data() would make the store on first use; without one there are no models to mark.
  if (!hasData()) return;
  // List() is a new array, but its pointers share the stored models, so the flags reach the items
  // themselves.
  for (auto& model : Data().List()) model->HasPendingVisualSizeChange = true;
}

}  // namespace Runtime
