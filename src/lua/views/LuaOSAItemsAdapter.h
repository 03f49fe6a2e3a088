#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/lua_ref.h"
#include "engine/object.h"
#include "engine/recycle_scroll/item_data_store.h"
#include "engine/routine.h"
#include "lua/views/LuaMethodCall.h"

namespace Runtime {

// What the Lua-driven list and grid adapters share, on the kit's list or grid (Kit): their items,
// each a Model holding the table Lua gave for it, kept in the kit's item data store; the Lua
// delegate table whose functions fill the views; the fetch-more routine; scrolling to the ends.
template <class Kit, class Model>
class LuaOSAItemsAdapter : public Kit {
 public:
  using ModelPtr = std::shared_ptr<Model>;
  using Models = std::vector<ModelPtr>;
  using Store = engine::ItemDataStore<ModelPtr>;

  // Absent until SetLuaDelegate; operations that need it do nothing meanwhile.
  engine::LuaRef luaAdapterDelegate;

  // Made on first use, for the adapter's lifetime; a fling goes on across a change of count.
  Store& Data() {
    if (!data_) data_ = std::make_unique<Store>(*this, true);
    return *data_;
  }
  bool hasData() const { return data_ != nullptr; }

  void SetLuaDelegate(engine::LuaRef luaDelegate) { luaAdapterDelegate = std::move(luaDelegate); }
  using Kit::ResetItems;
  void ResetItems(const std::vector<engine::LuaRef>& datas) { Data().ResetItems(Wrap(datas)); }
  int Count() { return Data().Count(); }
  // A new array of the item models.
  Models GetDatas() { return Data().List(); }

  // After 0.2 s of game time the delegate's retrieve function gets `count`, and the tables it
  // returns are appended (the end edge not frozen). Nothing while the object is not active itself.
  void RetrieveDataAndUpdate(int count) {
    auto object = this->gameObject();
    if (object && object->activeSelf()) this->StartCoroutine(FetchMore(count));
  }

  // A smooth scroll over `duration` seconds of game time that puts the item at the viewport's start.
  virtual void ScrollTo(int itemIndex, float duration) = 0;
  void ScrollToFirst(float duration) { ScrollTo(0, duration); }
  void ScrollToLast(float duration) { ScrollTo(Count() - 1, duration); }

  // Whether the kit is in a pass that calls Lua (making, filling, clearing or destroying views).
  // Lua may then not change the items or the scroll position: the pass is walking them.
  bool inKitPass() const { return kitPasses_ > 0; }

  // Each table in a new model, in order.
  static Models Wrap(const std::vector<engine::LuaRef>& datas) {
    Models models;
    models.reserve(datas.size());
    for (const auto& data : datas) models.push_back(std::make_shared<Model>(Model{data}));
    return models;
  }

 protected:
  // The delegate function that fetches more items, and how what it gives is appended.
  virtual const char* RetrieveFunctionName() const = 0;
  virtual void AppendRetrieved(Models models) = 0;

  Model& ModelAt(int index) { return *Data().GetItem(index); }

  // Marks a kit pass that calls Lua while it lives.
  class KitPass {
   public:
    explicit KitPass(LuaOSAItemsAdapter& adapter) : adapter_(adapter) { ++adapter_.kitPasses_; }
    ~KitPass() { --adapter_.kitPasses_; }
    KitPass(const KitPass&) = delete;
    KitPass& operator=(const KitPass&) = delete;

   private:
    LuaOSAItemsAdapter& adapter_;
  };

  void OnDestroy() override {
    {
      KitPass pass(*this);
      Kit::OnDestroy();
    }
    luaAdapterDelegate.Reset();
  }

 private:
  engine::Routine FetchMore(int count) {
    co_await engine::WaitForSeconds(0.2);
    auto datas =
        CallLuaMethod<std::vector<engine::LuaRef>>(luaAdapterDelegate, RetrieveFunctionName(), count);
    if (datas) AppendRetrieved(Wrap(*datas));
  }

  std::unique_ptr<Store> data_;
  int kitPasses_ = 0;
};

}  // namespace Runtime
