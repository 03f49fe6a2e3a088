// The Lua-driven snapping list: Runtime.LuaFSVListView, its cell Runtime.LuaFSVListViewCell, the
// item Runtime.LuaFSVItemData (field luaData), the enumerations Runtime.Alignment and
// engine.snap_scroll.Ease. ScrollTo takes (index, duration[, ease[, alignment]][, onComplete]):
// a single number after the duration is the ease.
#include <lua.hpp>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/lua_bind/lua_callback.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_bind/lua_object.h"
#include "engine/lua_bind/lua_shared.h"
#include "engine/lua_ref.h"
#include "lua/binding/HostBindings.h"
#include "lua/views/LuaFSVListView.h"
#include "lua/views/LuaFSVListViewCell.h"
#include "lua/views/LuaViewTypes.h"

namespace Runtime {
namespace {

using engine::snap_scroll::Ease;

LuaFSVListView& ListOf(lua_State* L) {
  auto* box = engine::LuaTestObject(L, 1);
  auto* list = box ? dynamic_cast<LuaFSVListView*>(&engine::LuaAliveObject(*box)) : nullptr;
  if (!list) throw std::runtime_error("expected Runtime.LuaFSVListView");
  return *list;
}

engine::LuaRef TableAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) engine::ThrowLuaExpected(L, index, "table");
  lua_pushvalue(L, index);
  return engine::LuaRef::Pop(L);
}

std::function<void()> CallbackAt(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return {};
  return engine::ValueConvert<std::function<void()>>::FromLua(L, index);
}

int SetLuaInstance(lua_State* L) {
  ListOf(L).SetLuaInstance(TableAt(L, 2));
  return 0;
}

int ReloadData(lua_State* L) {
  LuaFSVListView& list = ListOf(L);
  if (lua_type(L, 2) != LUA_TTABLE) engine::ThrowLuaExpected(L, 2, "table");
  std::vector<engine::LuaRef> datas;
  auto size = static_cast<lua_Integer>(lua_rawlen(L, 2));
  luaL_checkstack(L, 1, "items");
  for (lua_Integer i = 1; i <= size; ++i) {
    lua_rawgeti(L, 2, i);
    datas.push_back(TableAt(L, -1));
    lua_pop(L, 1);
  }
  list.ReloadData(datas);
  return 0;
}

// The numbers between the duration and the completion callback: none, the ease, or the ease and
// the alignment.
int ScrollTo(lua_State* L) {
  LuaFSVListView& list = ListOf(L);
  auto index = static_cast<int>(luaL_checkinteger(L, 2));
  auto duration = static_cast<float>(luaL_checknumber(L, 3));
  int next = 4;
  auto ease = Ease::OutCubic;
  auto alignment = Alignment::Middle;
  if (lua_type(L, next) == LUA_TNUMBER)
    ease = engine::snap_scroll::CheckedEase(static_cast<Ease>(luaL_checkinteger(L, next++)));
  if (lua_type(L, next) == LUA_TNUMBER) alignment = static_cast<Alignment>(luaL_checkinteger(L, next++));
  list.ScrollTo(index, duration, ease, alignment, CallbackAt(L, next));
  return 0;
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

void BindFSVListView() {
  RegisterLuaViewTypes();
  BindEnumerations();
  engine::BindLuaShared<LuaFSVItemData>("Runtime.LuaFSVItemData").accessors["luaData"].get =
      [](lua_State* L) {
        auto item = engine::ValueConvert<std::shared_ptr<LuaFSVItemData>>::FromLua(L, 1);
        item->luaData.Push(L);
        return 1;
      };
  engine::LuaClassBuilder<LuaFSVListView>()
      .MethodBody("SetLuaInstance", SetLuaInstance)
      .Method("SetCellClicked", &LuaFSVListView::SetCellClicked)
      .Method("SetStartDrag", &LuaFSVListView::SetStartDrag)
      .Method("SetEndDrag", &LuaFSVListView::SetEndDrag)
      .MethodBody("ReloadData", ReloadData)
      .MethodBody("ScrollTo", ScrollTo)
      .Method("JumpTo", [](LuaFSVListView& list, int index,
                           int alignment) { list.JumpTo(index, static_cast<Alignment>(alignment)); })
      .Accessor("SelectedIndex", &LuaFSVListView::SelectedIndex);
  engine::LuaClassBuilder<LuaFSVListViewCell>()
      .Method("Click", &LuaFSVListViewCell::Click)
      .cls()
      .accessors["luaInstance"]
      .get = [](lua_State* L) {
    auto* box = engine::LuaTestObject(L, 1);
    auto* cell = box ? dynamic_cast<LuaFSVListViewCell*>(&engine::LuaAliveObject(*box)) : nullptr;
    if (!cell) throw std::runtime_error("expected Runtime.LuaFSVListViewCell");
    cell->luaInstance().Push(L);
    return 1;
  };
}

}  // namespace Runtime
