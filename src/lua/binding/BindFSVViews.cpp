// The Lua-driven snapping views: Runtime.LuaFSVListView, Runtime.LuaFSVGridView and
// Runtime.LuaFSVPageView with their cells Runtime.LuaFSVListViewCell, Runtime.LuaFSVGridViewCell and
// Runtime.LuaFSVPageViewCell, the stand-alone Runtime.LuaCardCell, the item
// Runtime.LuaFSVItemData (field luaData; Runtime.LuaFSVItemData.new(t) makes one), and the
// enumerations Runtime.Alignment and engine.snap_scroll.Ease. A list's and a grid's ScrollTo take
// (index, duration[, ease[, alignment]][, onComplete]), a page's (index, duration[, ease][,
// onComplete]): a single number after the duration is the ease.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lua_bind/lua_callback.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_containers.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_bind/lua_object.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/lua_ref.h"
#include "lua/binding/HostBindings.h"
#include "lua/views/LuaCardCell.h"
#include "lua/views/LuaFSVGridView.h"
#include "lua/views/LuaFSVGridViewCell.h"
#include "lua/views/LuaFSVListView.h"
#include "lua/views/LuaFSVListViewCell.h"
#include "lua/views/LuaFSVPageView.h"
#include "lua/views/LuaFSVPageViewCell.h"
#include "lua/views/LuaViewTypes.h"

namespace Runtime {
namespace {

using engine::snap_scroll::Ease;
using Callback = std::function<void()>;

// The object at 1 as a T (a bound component type).
template <class T>
T& SelfOf(lua_State* L) {
  auto* box = engine::LuaTestObject(L, 1);
  auto* self = box ? dynamic_cast<T*>(&engine::LuaAliveObject(*box)) : nullptr;
  if (!self) throw std::runtime_error("expected " + engine::TypeRegistry::Instance().Of<T>()->fullName());
  return *self;
}

engine::LuaRef TableAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) engine::ThrowLuaExpected(L, index, "table");
  lua_pushvalue(L, index);
  return engine::LuaRef::Pop(L);
}

// The tables of the array at `index`, in order.
std::vector<engine::LuaRef> TablesAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) engine::ThrowLuaExpected(L, index, "table");
  std::vector<engine::LuaRef> tables;
  auto size = static_cast<lua_Integer>(lua_rawlen(L, index));
  luaL_checkstack(L, 1, "items");
  for (lua_Integer i = 1; i <= size; ++i) {
    lua_rawgeti(L, index, i);
    tables.push_back(TableAt(L, -1));
    lua_pop(L, 1);
  }
  return tables;
}

Callback CallbackAt(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return {};
  return engine::ValueConvert<Callback>::FromLua(L, index);
}

// The number at `next`, when there is one, as what `read` makes of it; `next` moves past it.
template <class V, class Read>
V OptionalNumber(lua_State* L, int& next, V fallback, Read read) {
  if (lua_type(L, next) != LUA_TNUMBER) return fallback;
  return read(luaL_checkinteger(L, next++));
}

Ease EaseAt(lua_State* L, int& next, Ease fallback) {
  return OptionalNumber(L, next, fallback, [](lua_Integer ease) {
    return engine::snap_scroll::CheckedEase(static_cast<Ease>(ease));
  });
}

template <class View>
int SetLuaInstance(lua_State* L) {
  SelfOf<View>(L).SetLuaInstance(TableAt(L, 2));
  return 0;
}

template <class View>
int ReloadData(lua_State* L) {
  SelfOf<View>(L).ReloadData(TablesAt(L, 2));
  return 0;
}

// A ScrollTo's index, duration and ease (when a number follows the duration); `next` is the
// argument after them.
struct ScrollArgs {
  int index;
  float duration;
  Ease ease;
  int next = 4;
};

ScrollArgs ScrollArgsAt(lua_State* L, Ease fallback) {
  ScrollArgs args{static_cast<int>(luaL_checkinteger(L, 2)), static_cast<float>(luaL_checknumber(L, 3)),
                  fallback};
  args.ease = EaseAt(L, args.next, fallback);
  return args;
}

template <class View>
int AxisScrollTo(lua_State* L) {
  View& view = SelfOf<View>(L);
  ScrollArgs args = ScrollArgsAt(L, Ease::OutCubic);
  auto alignment = OptionalNumber(L, args.next, Alignment::Middle,
                                  [](lua_Integer value) { return static_cast<Alignment>(value); });
  view.ScrollTo(args.index, args.duration, args.ease, alignment, CallbackAt(L, args.next));
  return 0;
}

int PageScrollTo(lua_State* L) {
  auto& view = SelfOf<LuaFSVPageView>(L);
  ScrollArgs args = ScrollArgsAt(L, Ease::OutCirc);
  view.ScrollTo(args.index, args.duration, args.ease, CallbackAt(L, args.next));
  return 0;
}

int ReloadLuaData(lua_State* L) {
  SelfOf<LuaFSVPageView>(L).ReloadLuaData(TablesAt(L, 2));
  return 0;
}

// The members every Lua-driven view has.
template <class View>
engine::LuaClassBuilder<View> BindView() {
  engine::LuaClassBuilder<View> view;
  view.MethodBody("SetLuaInstance", SetLuaInstance<View>)
      .Method("SetCellClicked", &View::SetCellClicked)
      .Method("SetStartDrag", &View::SetStartDrag)
      .Method("SetEndDrag", &View::SetEndDrag);
  return view;
}

template <class View>
engine::LuaClassBuilder<View> BindAxisView() {
  auto view = BindView<View>();
  view.MethodBody("ReloadData", ReloadData<View>)
      .MethodBody("ScrollTo", AxisScrollTo<View>)
      .Method("JumpTo",
              [](View& v, int index, int alignment) { v.JumpTo(index, static_cast<Alignment>(alignment)); });
  return view;
}

void BindPageView() {
  BindView<LuaFSVPageView>()
      .MethodBody("ReloadLuaData", ReloadLuaData)
      .Method("ReloadData",
              [](LuaFSVPageView& view, std::vector<std::shared_ptr<LuaFSVItemData>> items) {
                view.ReloadData(std::move(items));
              })
      .MethodBody("ScrollTo", PageScrollTo)
      .Method("JumpTo", &LuaFSVPageView::JumpTo)
      .Method("SetSelectionChanged", &LuaFSVPageView::SetSelectionChanged)
      .Accessor("SelectedIndex", &LuaFSVPageView::SelectedIndex);
}

// The cell's Lua object, read only.
template <class Cell>
engine::LuaClassBuilder<Cell> BindCell() {
  engine::LuaClassBuilder<Cell> cell;
  cell.cls().accessors["luaInstance"].get = [](lua_State* L) {
    SelfOf<Cell>(L).luaInstance().Push(L);
    return 1;
  };
  return cell;
}

template <class Cell>
void BindViewCell() {
  BindCell<Cell>().Method("Click", &Cell::Click);
}

void BindCardCell() {
  BindCell<LuaCardCell>()
      .Method("Initialize", &LuaCardCell::Initialize)
      .MethodBody("UpdateContent", [](lua_State* L) {
        SelfOf<LuaCardCell>(L).UpdateContent(TableAt(L, 2));
        return 0;
      });
}

void BindItemData() {
  auto& item = engine::BindLuaShared<LuaFSVItemData>("Runtime.LuaFSVItemData");
  item.statics["new"] = [](lua_State* L) {
    auto data = std::make_shared<LuaFSVItemData>();
    if (!lua_isnoneornil(L, 1)) data->luaData = TableAt(L, 1);
    engine::ValueConvert<std::shared_ptr<LuaFSVItemData>>::ToLua(L, data);
    return 1;
  };
  item.accessors["luaData"].get = [](lua_State* L) {
    engine::ValueConvert<std::shared_ptr<LuaFSVItemData>>::FromLua(L, 1)->luaData.Push(L);
    return 1;
  };
}

void BindEnumerations() {
  engine::LuaClassBuilder<void>("Runtime.Alignment")
      .Enumerators<Alignment>(
          {{"Upper", Alignment::Upper}, {"Middle", Alignment::Middle}, {"Lower", Alignment::Lower}});
  engine::LuaClassBuilder<void>("engine.snap_scroll.Ease")
      .Enumerators<Ease>({{"Linear", Ease::Linear},           {"InBack", Ease::InBack},
                          {"InBounce", Ease::InBounce},       {"InCirc", Ease::InCirc},
                          {"InCubic", Ease::InCubic},         {"InElastic", Ease::InElastic},
                          {"InExpo", Ease::InExpo},           {"InQuad", Ease::InQuad},
                          {"InQuart", Ease::InQuart},         {"InQuint", Ease::InQuint},
                          {"InSine", Ease::InSine},           {"OutBack", Ease::OutBack},
                          {"OutBounce", Ease::OutBounce},     {"OutCirc", Ease::OutCirc},
                          {"OutCubic", Ease::OutCubic},       {"OutElastic", Ease::OutElastic},
                          {"OutExpo", Ease::OutExpo},         {"OutQuad", Ease::OutQuad},
                          {"OutQuart", Ease::OutQuart},       {"OutQuint", Ease::OutQuint},
                          {"OutSine", Ease::OutSine},         {"InOutBack", Ease::InOutBack},
                          {"InOutBounce", Ease::InOutBounce}, {"InOutCirc", Ease::InOutCirc},
                          {"InOutCubic", Ease::InOutCubic},   {"InOutElastic", Ease::InOutElastic},
                          {"InOutExpo", Ease::InOutExpo},     {"InOutQuad", Ease::InOutQuad},
                          {"InOutQuart", Ease::InOutQuart},   {"InOutQuint", Ease::InOutQuint},
                          {"InOutSine", Ease::InOutSine}});
}

}  // namespace

void BindFSVViews() {
  RegisterLuaViewTypes();
  BindEnumerations();
  BindItemData();
  BindAxisView<LuaFSVListView>().Accessor("SelectedIndex", &LuaFSVListView::SelectedIndex);
  BindAxisView<LuaFSVGridView>();
  BindPageView();
  BindViewCell<LuaFSVListViewCell>();
  BindViewCell<LuaFSVGridViewCell>();
  BindViewCell<LuaFSVPageViewCell>();
  BindCardCell();
}

}  // namespace Runtime
