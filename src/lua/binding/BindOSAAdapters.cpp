// The Lua-driven recycling adapters: Runtime.LuaOSAListAdapter and Runtime.LuaOSAGridAdapter with
// their item models (Runtime.LuaListItemModel, Runtime.LuaGridItemModel), views holders
// (Runtime.LuaListItemViewsHolder, Runtime.LuaGridItemViewsHolder: root, ItemIndex,
// luaItemWarpper) and item data stores (the adapters' Data); Runtime.LuaOSATableAdapter with
// Runtime.LuaOSATableHeader, Runtime.LuaOSATableHelper and the rows, engine.Tuple; the
// enumerations engine.TableValueType and engine.ScrollAxis. Item indexes and columns count from 0,
// as the kit's do; an index outside the items is a Lua error naming the operation.
#include <lua.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_object.h"
#include "engine/lua_bind/lua_record.h"
#include "engine/lua_bind/lua_ref_convert.h"
#include "engine/lua_bind/lua_shared.h"
#include "lua/binding/HostBindings.h"
#include "lua/views/LuaOSAGridAdapter.h"
#include "lua/views/LuaOSAListAdapter.h"
#include "lua/views/LuaOSATableAdapter.h"
#include "lua/views/LuaOSATableHeader.h"
#include "lua/views/LuaOSATableHelper.h"
#include "lua/views/LuaOSATypes.h"

namespace Runtime {

// The items an append takes: tables, each to be wrapped in a new model, or ready models.
template <class Model>
struct ItemsFromLua {
  // Filled when `ready` is false: the plain Lua values, for the adapter to wrap.
  std::vector<engine::LuaRef> datas;
  // Filled when `ready` is true. The pointers share ownership with the Lua values they came from,
  // so no model is copied.
  std::vector<std::shared_ptr<Model>> models;
  // Tells which of the two lists counts; the other stays empty.
  bool ready = false;
};

}  // namespace Runtime

namespace engine {

template <class Model>
struct ValueConvert<Runtime::ItemsFromLua<Model>> {
  // The first element alone chooses the reading for the whole list. With a model at 1, every
  // element is converted as a model; otherwise all are kept as plain references. An empty table
  // has nil at 1, so it yields an empty `datas`, which appends nothing.
  static Runtime::ItemsFromLua<Model> FromLua(lua_State* L, int index) {
    Runtime::ItemsFromLua<Model> items;
    // lua_rawgeti may only be used on a table, so other values skip the peek and are left to the
    // vector conversion below.
    if (lua_type(L, index) == LUA_TTABLE) {
      lua_rawgeti(L, index, 1);
      items.ready = LuaTestShared(L, -1, typeid(Model)) != nullptr;
      // The peeked element must go before `index` is used again: a negative index counts from the
      // top and would otherwise name a different slot.
      lua_pop(L, 1);
    }
    if (items.ready)
      items.models = ValueConvert<std::vector<std::shared_ptr<Model>>>::FromLua(L, index);
    else
      items.datas = ValueConvert<std::vector<LuaRef>>::FromLua(L, index);
    return items;
  }
};

// A cell of a table row: nil, a boolean, an integer, a number, a text, an engine object (a
// texture); any other Lua value is kept as a raw value and reads back as itself.
template <>
struct ValueConvert<TableValue> {
  // Deletes the LuaRef behind a shared_ptr<void>, and also serves as its type mark: the pointer
  // has forgotten what it holds, but its deleter's type can still be asked for in Push.
  struct RawLua {
    void operator()(void* value) const { delete static_cast<LuaRef*>(value); }
  };

  // The variant's current alternative picks the Push overload, so a new alternative in TableValue
  // needs an overload of its own below.
  static void ToLua(lua_State* L, const TableValue& value) {
    std::visit([L](const auto& v) { Push(L, v); }, value);
  }
  static TableValue FromLua(lua_State* L, int index) {
    // The switch goes by the actual Lua type and not by what Lua could convert to, so the text
    // "12" stays a text and the number 12 stays a number.
    switch (lua_type(L, index)) {
      // An argument left out altogether counts as nil, and both give the empty cell.
      case LUA_TNONE:
      case LUA_TNIL:
        return {};
      case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
      case LUA_TNUMBER:
        // Lua keeps integers and floats apart, and so does the cell: 3 is stored as a 64-bit
        // integer, 3.0 as a double. Testing for the integer first keeps large whole numbers exact,
        // since a double holds them exactly only up to 2^53.
        if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
        return static_cast<double>(lua_tonumber(L, index));
      case LUA_TSTRING:
        return LuaReadString(L, index);
      default:
        // Engine objects have no Lua type of their own to switch on, so they are tested for here,
        // before the fallback. Without this test a texture would be wrapped as a raw value instead
        // of an object reference.
        if (LuaTestObject(L, index)) return Ref<Object>(LuaReadObject(L, index, nullptr));
        // The cell owns a LuaRef to the value, so a table put in a cell comes back as the very
        // same table and not as a copy. The reference lasts until the last copy of the cell's
        // shared_ptr is gone.
        return std::shared_ptr<void>(new LuaRef(ValueConvert<LuaRef>::FromLua(L, index)), RawLua{});
    }
  }

 private:
  static void Push(lua_State* L, std::monostate) { lua_pushnil(L); }
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
  static void Push(lua_State* L, std::int64_t v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
  static void Push(lua_State* L, double v) { lua_pushnumber(L, v); }
  // Passing the length keeps texts with zero bytes whole; pushing a C string would cut them at the
  // first one.
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
  static void Push(lua_State* L, const Ref<Object>& v) { LuaPushObject(L, v.get()); }
  // std::get_deleter returns null unless the pointer was made with a RawLua deleter, so the cast
  // to LuaRef is reached only for values that FromLua wrapped above.
  static void Push(lua_State* L, const std::shared_ptr<void>& v) {
    // Raw values made elsewhere have no Lua form.
    if (std::get_deleter<RawLua>(v))
      static_cast<const LuaRef*>(v.get())->Push(L);
    else
      lua_pushnil(L);
  }
};

// A column: a Runtime.LuaOSATableHeader, or a table of the same fields (Name, DisplayName,
// ValueType, EnumValueType); a table without DisplayName shows its Name.
template <>
struct ValueConvert<ColumnInfo> : LuaRecordConvert<ColumnInfo> {
  // The Lua spelling of each column field and the member it fills. The base class does the record
  // conversion from this list, so a new field needs an entry here to be read from a table.
  static auto Fields() {
    return std::tuple{LuaField("Name", &ColumnInfo::name), LuaField("DisplayName", &ColumnInfo::displayName),
                      LuaField("ValueType", &ColumnInfo::valueType),
                      LuaField("EnumValueType", &ColumnInfo::enumType)};
  }
  // Hides the base's FromLua in order to accept a header as well. The header is tested first and
  // supplies its own Info(); the fallback for the shown name below applies to plain tables only.
  static ColumnInfo FromLua(lua_State* L, int index) {
    if (auto header = LuaTestShared(L, index, typeid(Runtime::LuaOSATableHeader)))
      return std::static_pointer_cast<Runtime::LuaOSATableHeader>(header)->Info();
    ColumnInfo info = LuaRecordConvert<ColumnInfo>::FromLua(L, index);
    // {Name = "hp"} gives a column shown as "hp". An explicit empty DisplayName is treated the
    // same way, so a table cannot ask for a blank heading.
    if (info.displayName.empty()) info.displayName = info.name;
    return info;
  }
};

}  // namespace engine

namespace Runtime {
namespace {

using engine::LuaClassBuilder;
using engine::LuaRef;

// Runs `f`, naming `what` in a range error: the kit's text says which numbers were wrong.
template <class F>
auto InRange(const std::string& what, F f) {
  // Hands back whatever `f` returns, or nothing if `f` is void. Only std::out_of_range is caught;
  // other exceptions pass through with their text unchanged.
  try {
    return f();
  } catch (const std::out_of_range& e) {
    // Thrown anew with the same type, so code that tells range errors apart still can. The text
    // becomes, for example, "engine.Tuple.GetValue: " followed by the kit's message.
    throw std::out_of_range(what + ": " + e.what());
  }
}

// InRange for a change of the items or the scroll position, refused while the adapter's views are
// being made, filled, cleared or destroyed from Lua: the kit is walking them.
template <class Adapter, class F>
auto Changing(const Adapter& adapter, const std::string& what, F f) {
  // The check comes before `f` is called, so a refused operation has changed nothing. Reads such
  // as GetItem use InRange alone and stay allowed during a pass, which lets a script look up an
  // item while it fills a view.
  if (adapter.inKitPass())
    throw std::logic_error(what +
                           ": the items and the scroll position cannot change while the views are "
                           "being made, filled, cleared or destroyed");
  // `f` has finished by the time this returns, which is why callers can capture their arguments by
  // reference.
  return InRange(what, std::move(f));
}

void BindEnumerations() {
  using V = engine::TableValueType;
  // The enumeration type is spelled out because it cannot be deduced from a braced list.
  LuaClassBuilder<void>("engine.TableValueType")
      .Enumerators<V>({{"RAW", V::RAW},
                       {"STRING", V::STRING},
                       {"INT", V::INT},
                       {"LONG_INT", V::LONG_INT},
                       {"FLOAT", V::FLOAT},
                       {"DOUBLE", V::DOUBLE},
                       {"ENUMERATION", V::ENUMERATION},
                       {"BOOL", V::BOOL},
                       {"TEXTURE", V::TEXTURE}});
  LuaClassBuilder<void>("engine.ScrollAxis")
      .Enumerators<engine::ScrollAxis>(
          {{"Vertical", engine::ScrollAxis::Vertical}, {"Horizontal", engine::ScrollAxis::Horizontal}});
}

void BindModels() {
  // Models are shared, so a script that holds one and a list that holds the same pointer see the
  // same luaData. The setters only assign: nothing here refreshes a view after a script replaces a
  // model's data.
  engine::BindLuaShared<LuaListItemModel>("Runtime.LuaListItemModel");
  LuaClassBuilder<void>("Runtime.LuaListItemModel")
      .Static("new",
              [](LuaRef luaData) { return std::make_shared<LuaListItemModel>(LuaListItemModel{luaData}); })
      .Accessor(
          "luaData", [](const LuaListItemModel& m) { return m.luaData; },
          [](LuaListItemModel& m, LuaRef data) { m.luaData = std::move(data); })
      .Accessor(
          "HasPendingVisualSizeChange",
          [](const LuaListItemModel& m) { return m.HasPendingVisualSizeChange; },
          [](LuaListItemModel& m, bool pending) { m.HasPendingVisualSizeChange = pending; });
  // Has the same shape as the list model, except that no HasPendingVisualSizeChange is offered to
  // scripts.
  engine::BindLuaShared<LuaGridItemModel>("Runtime.LuaGridItemModel");
  LuaClassBuilder<void>("Runtime.LuaGridItemModel")
      .Static("new",
              [](LuaRef luaData) { return std::make_shared<LuaGridItemModel>(LuaGridItemModel{luaData}); })
      .Accessor(
          "luaData", [](const LuaGridItemModel& m) { return m.luaData; },
          [](LuaGridItemModel& m, LuaRef data) { m.luaData = std::move(data); });
}

// A holder's handle: its views' root, its item, its event table.
template <class Holder>
void BindHolder(const std::string& fullName) {
  using Handle = LuaHolderHandle<Holder>;
  // Lua holds a LuaHolderHandle and not the holder itself. Each member goes through Get() to reach
  // the holder at the time of use, while `alive` asks only the handle, so a script that keeps a
  // handle can test it before using the rest. root and ItemIndex have no setter.
  engine::BindLuaShared<Handle>(fullName);
  LuaClassBuilder<void>(fullName)
      .Accessor("root", [](const Handle& h) { return h.Get().root(); })
      .Accessor("ItemIndex", [](const Handle& h) { return h.Get().itemIndex(); })
      .Accessor(
          "luaItemWarpper", [](const Handle& h) { return h.Get().luaItemWarpper; },
          [](Handle& h, LuaRef wrapper) { h.Get().luaItemWarpper = std::move(wrapper); })
      .Accessor("alive", [](const Handle& h) { return h.alive(); })
      .Method("MarkForRebuild", [](Handle& h) { h.Get().MarkForRebuild(); });
}

// The adapter's item data store, as a view over the adapter: the kit's operations on models.
template <class Adapter>
void BindDataStore(LuaClassBuilder<Adapter>& adapter, const std::string& fullName) {
  using Models = typename Adapter::Models;
  // A second Lua class over the same C++ type: its methods receive the adapter and reach the store
  // through a.Data(). It needs its own name, because several members, such as ResetItems, exist on
  // both classes with different parameters.
  LuaClassBuilder<Adapter> store(fullName);
  // The Data accessor keeps this pointer after the builder is gone, so it relies on the class
  // record outliving the builder and staying at its address.
  const engine::LuaClass* storeClass = &store.cls();
  // Set directly on the class because the getter needs the Lua state to choose the class it
  // pushes. The null setter leaves Data without a way to assign it.
  adapter.cls().accessors["Data"] =
      engine::LuaAccessor{[storeClass](lua_State* L) {
                            auto& object = engine::LuaAliveObject(*engine::LuaTestObject(L, 1));
                            // Pushes the same adapter object under the store's class. In
                            // `adapter.Data:GetItem(0)` no store object is created: the call
                            // arrives with the adapter itself as its first argument.
                            LuaPushObjectAs(L, &object, *storeClass);
                            return 1;
                          },
                          nullptr};
  // Captures the name by value and is copied into each method below, since those run long after
  // this function has returned. name("GetItem") on the list store gives
  // "Runtime.LuaListItemDataStore.GetItem".
  auto name = [fullName](const char* member) { return fullName + "." + member; };
  // Reads go straight to the store, GetItem with its range error named. Each operation that alters
  // or announces a change goes through Changing, and a new one must do so too. `freeze` is false
  // when left out.
  store.Accessor("Count", [](Adapter& a) { return a.Data().Count(); })
      .Method("GetItem",
              [name](Adapter& a, int index) {
                return InRange(name("GetItem"), [&] { return a.Data().GetItem(index); });
              })
      .Method("List", [](Adapter& a) { return a.Data().List(); })
      .Method("InsertItems",
              [name](Adapter& a, int index, Models models, std::optional<bool> freeze) {
                // The converted vector belongs to this call alone, so it is moved on; the models
                // themselves remain shared with Lua.
                Changing(a, name("InsertItems"),
                         [&] { a.Data().InsertItems(index, std::move(models), freeze.value_or(false)); });
              })
      .Method("InsertItemsAtEnd",
              [name](Adapter& a, Models models, std::optional<bool> freeze) {
                Changing(a, name("InsertItemsAtEnd"),
                         [&] { a.Data().InsertItemsAtEnd(std::move(models), freeze.value_or(false)); });
              })
      .Method("RemoveItems",
              [name](Adapter& a, int index, int count, std::optional<bool> freeze) {
                Changing(a, name("RemoveItems"),
                         [&] { a.Data().RemoveItems(index, count, freeze.value_or(false)); });
              })
      .Method("ResetItems",
              [name](Adapter& a, Models models, std::optional<bool> freeze) {
                Changing(a, name("ResetItems"),
                         [&] { a.Data().ResetItems(std::move(models), freeze.value_or(false)); });
              })
      .Method("NotifyListChangedExternally", [name](Adapter& a, std::optional<bool> freeze) {
        // Passes no items, yet it is guarded like the other changes, because it tells the kit to
        // take up a changed list while the kit may still be walking its views.
        Changing(a, name("NotifyListChangedExternally"),
                 [&] { a.Data().NotifyListChangedExternally(freeze.value_or(false)); });
      });
}

// What the list and grid adapters share.
template <class Adapter>
LuaClassBuilder<Adapter> BindItemsAdapter(const std::string& fullName) {
  // `fullName` is used only for the error texts; the builder below takes none, so the class must
  // have been registered before.
  auto name = [fullName](const char* member) { return fullName + "." + member; };
  LuaClassBuilder<Adapter> adapter;
  // Unlike the data store's methods, the ones here take the scripts' own values (LuaRef) and not
  // models. Methods that alter items or move the scroll position are wrapped in Changing, because
  // a Lua callback run in the middle of a kit pass could call them.
  adapter.Method("SetLuaDelegate", &Adapter::SetLuaDelegate)
      .Accessor("luaAdapterDelegate", [](const Adapter& a) { return a.luaAdapterDelegate; })
      .Method("InsertItemsAt",
              [name](Adapter& a, int index, std::vector<LuaRef> datas) {
                Changing(a, name("InsertItemsAt"), [&] { a.InsertItemsAt(index, datas); });
              })
      .Method("RemoveItemsFrom",
              [name](Adapter& a, int index, int count) {
                Changing(a, name("RemoveItemsFrom"), [&] { a.RemoveItemsFrom(index, count); });
              })
      .Method("ResetItems",
              [name](Adapter& a, std::vector<LuaRef> datas) {
                Changing(a, name("ResetItems"), [&] { a.ResetItems(datas); });
              })
      .Accessor("Count", [](Adapter& a) { return a.Count(); })
      .Method("GetDatas", [](Adapter& a) { return a.GetDatas(); })
      .Method("RetrieveDataAndUpdate", &Adapter::RetrieveDataAndUpdate)
      .Method(
          "SkipTo",
          [name](Adapter& a, int index, std::optional<float> viewportOffset, std::optional<float> itemPivot) {
            // With only an index, SkipTo(5) means SkipTo(5, 0, 0): no viewport offset and an item
            // pivot of 0.
            Changing(a, name("SkipTo"),
                     [&] { a.SkipTo(index, viewportOffset.value_or(0), itemPivot.value_or(0)); });
          })
      .Method("ScrollTo",
              [name](Adapter& a, int index, float duration) {
                // The duration is not optional here, nor in ScrollToFirst and ScrollToLast, unlike
                // SkipTo's extra arguments.
                Changing(a, name("ScrollTo"), [&] { a.ScrollTo(index, duration); });
              })
      .Method("ScrollToFirst",
              [name](Adapter& a, float duration) {
                Changing(a, name("ScrollToFirst"), [&] { a.ScrollToFirst(duration); });
              })
      .Method("ScrollToLast", [name](Adapter& a, float duration) {
        Changing(a, name("ScrollToLast"), [&] { a.ScrollToLast(duration); });
      });
  // Returns the builder so that the list and grid versions can add their own AppendItems and the
  // Data accessor to the same class.
  return adapter;
}

void BindListAdapter() {
  BindHolder<LuaListItemViewsHolder>("Runtime.LuaListItemViewsHolder");
  auto adapter = BindItemsAdapter<LuaOSAListAdapter>("Runtime.LuaOSAListAdapter");
  adapter.Method("AppendItems",
                 [](LuaOSAListAdapter& a, ItemsFromLua<LuaListItemModel> items, std::optional<bool> freeze) {
                   // One Lua method stands for two C++ overloads, chosen by ItemsFromLua: `{ {id =
                   // 1}, {id = 2} }` goes on as plain data, `{ model1, model2 }` as ready models.
                   Changing(a, "Runtime.LuaOSAListAdapter.AppendItems", [&] {
                     // The return leaves only the inner function, so that the plain-data call
                     // after it does not run as well.
                     if (items.ready) return a.AppendItems(std::move(items.models), freeze.value_or(false));
                     a.AppendItems(items.datas, freeze.value_or(false));
                   });
                 });
  // Takes the adapter's builder by reference, because it adds the Data accessor to the adapter's
  // class besides building the store's own.
  BindDataStore(adapter, "Runtime.LuaListItemDataStore");
}

void BindGridAdapter() {
  BindHolder<LuaGridItemViewsHolder>("Runtime.LuaGridItemViewsHolder");
  auto adapter = BindItemsAdapter<LuaOSAGridAdapter>("Runtime.LuaOSAGridAdapter");
  // Picks between models and plain data as the list version does, but takes no `freeze` argument.
  adapter.Method("AppendItems", [](LuaOSAGridAdapter& a, ItemsFromLua<LuaGridItemModel> items) {
    Changing(a, "Runtime.LuaOSAGridAdapter.AppendItems", [&] {
      if (items.ready) return a.AppendItems(std::move(items.models));
      a.AppendItems(items.datas);
    });
  });
  BindDataStore(adapter, "Runtime.LuaGridItemDataStore");
}

void BindTable() {
  engine::BindLuaShared<engine::Tuple>("engine.Tuple");
  LuaClassBuilder<void>("engine.Tuple")
      .Accessor("Length", [](const engine::Tuple& t) { return t.length(); })
      .Method("GetValue",
              [](const engine::Tuple& t, int column) {
                // Only the column can be out of range here. A row knows no adapter, so there is no
                // kit pass to check and InRange is enough.
                return InRange("engine.Tuple.GetValue", [&] { return t.GetValue(column); });
              })
      .Method("SetValue", [](engine::Tuple& t, int column, engine::TableValue value) {
        // The value has been through the TableValue conversion, so its Lua type decides what is
        // stored: SetValue(0, 3) passes an integer and SetValue(0, 3.0) a double. Nothing here
        // compares it with the column's declared ValueType.
        InRange("engine.Tuple.SetValue", [&] { t.SetValue(column, std::move(value)); });
      });
  LuaClassBuilder<void>("Runtime.LuaOSATableHelper")
      .Static("CreateTupleWithEmptyValues", &LuaOSATableHelper::CreateTupleWithEmptyValues);
  engine::BindLuaShared<LuaOSATableHeader>("Runtime.LuaOSATableHeader");
  LuaClassBuilder<void>("Runtime.LuaOSATableHeader")
      .Static(
          "new",
          [](std::string name, engine::TableValueType valueType, std::optional<std::string> enumValueType) {
            // enumValueType is passed on as an optional, so a header made without one keeps "none"
            // distinct from an empty text. The resulting header can stand as a column wherever
            // ColumnInfo is converted.
            return std::make_shared<LuaOSATableHeader>(std::move(name), valueType, std::move(enumValueType));
          })
      .Accessor("Name", &LuaOSATableHeader::Name, &LuaOSATableHeader::SetName)
      .Accessor("DisplayName", &LuaOSATableHeader::DisplayName, &LuaOSATableHeader::SetDisplayName)
      .Accessor(
          "ValueType", [](const LuaOSATableHeader& h) { return h.ValueType; },
          [](LuaOSATableHeader& h, engine::TableValueType type) { h.ValueType = type; })
      .Accessor(
          "EnumValueType", [](const LuaOSATableHeader& h) { return h.EnumValueType; },
          [](LuaOSATableHeader& h, std::optional<std::string> type) { h.EnumValueType = std::move(type); });
  LuaClassBuilder<LuaOSATableAdapter>().Method("ReloadData", &LuaOSATableAdapter::ReloadData);
}

}  // namespace

void BindOSAAdapters() {
  // Comes before the builders because those for the three adapter classes pass no name and count
  // on the types being registered.
  RegisterLuaOSATypes();
  BindEnumerations();
  BindModels();
  BindListAdapter();
  BindGridAdapter();
  BindTable();
}

}  // namespace Runtime
