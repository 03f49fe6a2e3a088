// The UI helpers the game calls: Runtime.TabMenu (its DefaultIndex is a property), and in the
// globals UIExtensions.GetComponentInPath, UIGrayExtensionMethods.SetGray and
// CollectioncExtensionMethods.IsNullOrEmpty (EngineObjectExtention is the engine binding's).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/material.h"
#include "engine/text.h"
#include "lua/binding/HostBindings.h"
#include "lua/components/TabMenu.h"
#include "lua/components/UIExtensions.h"
#include "lua/components/UIGrayExtensionMethods.h"
#include "lua/components/UIHelperTypes.h"

namespace Runtime {
namespace {

using engine::GameObject;

TabMenu& MenuOf(lua_State* L) {
  auto* box = engine::LuaTestObject(L, 1);
  auto* menu = box ? dynamic_cast<TabMenu*>(&engine::LuaAliveObject(*box)) : nullptr;
  if (!menu) throw std::runtime_error("expected Runtime.TabMenu");
  return *menu;
}

// The listener's identity is the Lua function itself, which the held callback keeps alive.
const void* ListenerIdentity(lua_State* L) {
  if (lua_type(L, 2) != LUA_TFUNCTION) engine::ThrowLuaExpected(L, 2, "function");
  return lua_topointer(L, 2);
}

int AddSwitchListener(lua_State* L) {
  TabMenu& menu = MenuOf(L);
  const void* identity = ListenerIdentity(L);
  using Call = std::function<void(TabMenu*, GameObject*, GameObject*)>;
  Call call = engine::ValueConvert<Call>::FromLua(L, 2);
  menu.AddSwitchListener({identity, [call](TabMenu& m, GameObject* current, GameObject* previous) {
                            call(&m, current, previous);
                          }});
  return 0;
}

int RemoveSwitchListener(lua_State* L) {
  TabMenu& menu = MenuOf(L);
  menu.RemoveSwitchListener(ListenerIdentity(L));
  return 0;
}

void BindTabMenu() {
  engine::LuaClassBuilder<TabMenu>()
      .Accessor("CurrentIndex", &TabMenu::CurrentIndex)
      .Accessor("PrevIndex", &TabMenu::PrevIndex)
      .Accessor("Current", &TabMenu::Current)
      .MethodBody("AddSwitchListener", AddSwitchListener)
      .MethodBody("RemoveSwitchListener", RemoveSwitchListener)
      .Method("RemoveAllSwitchListener", &TabMenu::RemoveAllSwitchListener)
      .Method("ChoiceTab", &TabMenu::ChoiceTab);
}

// A component, a scene object or a transform (which reads as its scene object).
engine::Ref<engine::Component> GetComponentInPath(engine::Object* target, const std::string& path,
                                                  engine::LuaTypeArg type) {
  if (auto* component = dynamic_cast<engine::Component*>(target))
    return UIExtensions::GetComponentInPath(*component, path, *type.type);
  if (auto* object = dynamic_cast<GameObject*>(target))
    return UIExtensions::GetComponentInPath(*object, path, type.type->fullName());
  throw std::invalid_argument("GetComponentInPath: expected a component, a scene object or a transform");
}

void SetGray(engine::Object* target, engine::Material* grayMat, std::optional<bool> isCascadeChild) {
  bool cascade = isCascadeChild.value_or(false);
  if (auto* image = dynamic_cast<engine::Image*>(target))
    return UIGrayExtensionMethods::SetGray(*image, grayMat, cascade);
  if (auto* text = dynamic_cast<engine::Text*>(target))
    return UIGrayExtensionMethods::SetGray(*text, grayMat, cascade);
  if (auto* button = dynamic_cast<engine::Button*>(target))
    return UIGrayExtensionMethods::SetGray(*button, grayMat, cascade);
  throw std::invalid_argument("SetGray: expected an image, a text or a button");
}

// nil; a table (a list or any other: empty when it has no entry at all); or a host list, by its
// Count.
int IsNullOrEmpty(lua_State* L) {
  bool empty = true;
  if (lua_type(L, 1) == LUA_TTABLE) {
    lua_settop(L, 1);
    lua_pushnil(L);
    empty = lua_next(L, 1) == 0;
  } else if (!lua_isnoneornil(L, 1)) {
    lua_getfield(L, 1, "Count");
    empty = engine::LuaReadInteger<lua_Integer>(L, -1) <= 0;
  }
  lua_pushboolean(L, empty);
  return 1;
}

}  // namespace

void BindUIHelpers() {
  RegisterUIHelperTypes();
  BindTabMenu();
  engine::LuaClassBuilder<void>("UIExtensions").Static("GetComponentInPath", GetComponentInPath);
  engine::LuaClassBuilder<void>("UIGrayExtensionMethods").Static("SetGray", SetGray);
  engine::LuaClassBuilder<void>("CollectioncExtensionMethods").StaticBody("IsNullOrEmpty", IsNullOrEmpty);
}

}  // namespace Runtime
