// The Lua-bound components' members that scripts reach: Runtime.LuaBehaviour (its authored fields
// injections, luaScript and GCInterval are properties; luaScriptAsset, the shared lastGCTime,
// InjectAttr and Compile), Runtime.Injection (Runtime.Injection.new(name, value, type) and its
// three fields; a behaviour's list holds copies), the enumeration Runtime.LuaElementType,
// Runtime.LuaUIObject (ui:SetStartEvent(f) ... ui:SetOnGUIEvent(f), nil clearing) and
// Runtime.LuaAnimationEventTrace (SetAnimationEventF/S/I(f) and the receivers
// OnHandleAnimationEventF/S/I(arg)).
#include <memory>
#include <optional>
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/text_asset.h"
#include "lua/binding/HostBindings.h"
#include "lua/components/InjectionConvert.h"
#include "lua/components/LuaAnimationEventTrace.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/components/LuaComponentTypes.h"
#include "lua/components/LuaUIObject.h"

namespace Runtime {
namespace {

// The type is bound as a shared one first, and the second step adds its members under the same
// name. The two names must match, or `new` and the accessors would end up on a class other than
// that of the values it hands out.
void BindInjection() {
  engine::BindLuaShared<Injection>("Runtime.Injection");
  engine::LuaClassBuilder<void>("Runtime.Injection")
      .Static("new",
              [](std::optional<std::string> name, engine::Object* value, std::optional<LuaElementType> type) {
                // Arguments left out get defaults: with only a value given, the name is "" and the
                // type is SceneObject. The result is a shared_ptr, so the Lua value is one owner
                // among possibly several of the same Injection, and an accessor's write changes
                // that one object.
                return std::make_shared<Injection>(
                    Injection{name.value_or(""), value, type.value_or(LuaElementType::SceneObject)});
              })
      .Accessor(
          "name", [](const Injection& i) { return i.name; },
          [](Injection& i, const std::string& name) { i.name = name; })
      .Accessor(
          "value", [](const Injection& i) { return i.value; },
          [](Injection& i, engine::Object* value) { i.value = value; })
      .Accessor(
          "type", [](const Injection& i) { return i.type; },
          [](Injection& i, LuaElementType type) { i.type = type; });
  // The names come from kLuaElementTypeNames, so an enumerator missing from that table has no name
  // in Lua.
  engine::LuaClassBuilder<void>("Runtime.LuaElementType").Enumerators(kLuaElementTypeNames);
}

// Setting luaScriptAsset only stores the asset; the setter compiles nothing, as Compile is a call
// of its own. lastGCTime has a getter alone, and since it is static it reads the one value that
// every behaviour shares.
void BindLuaBehaviour() {
  engine::LuaClassBuilder<LuaBehaviour>()
      .Accessor(
          "luaScriptAsset", [](const LuaBehaviour& b) { return b.luaScriptAsset; },
          [](LuaBehaviour& b, engine::TextAsset* asset) { b.luaScriptAsset = asset; })
      .StaticAccessor("lastGCTime", [] { return LuaBehaviour::lastGCTime; })
      .Method("InjectAttr", &LuaBehaviour::InjectAttr)
      .Method("Compile", &LuaBehaviour::Compile);
}

void BindLuaUIObject() {
  using U = LuaUIObject;
  // The setters are bound by member pointer, so the parameter types declared in LuaUIObject decide
  // what Lua may pass, nil included. Changing a signature there changes the script interface
  // without an edit here.
  engine::LuaClassBuilder<U>()
      .Method("SetStartEvent", &U::SetStartEvent)
      .Method("SetDestroyEvent", &U::SetDestroyEvent)
      .Method("SetEnableEvent", &U::SetEnableEvent)
      .Method("SetDisableEvent", &U::SetDisableEvent)
      .Method("SetOnGUIEvent", &U::SetOnGUIEvent);
}

void BindLuaAnimationEventTrace() {
  using A = LuaAnimationEventTrace;
  engine::LuaClassBuilder<A>()
      .Method("SetAnimationEventF", &A::SetAnimationEventF)
      .Method("SetAnimationEventS", &A::SetAnimationEventS)
      .Method("SetAnimationEventI", &A::SetAnimationEventI)
      .Method("OnHandleAnimationEventF", &A::OnHandleAnimationEventF)
      .Method("OnHandleAnimationEventS", &A::OnHandleAnimationEventS)
      .Method("OnHandleAnimationEventI", &A::OnHandleAnimationEventI);
}

}  // namespace

void BindLuaComponents() {
  // Registration comes first because the builders for the component classes are given no name and
  // rely on the types being known already. BindLuaHost makes the same call, so it has to stand
  // being repeated.
  RegisterLuaComponentTypes();
  BindInjection();
  BindLuaBehaviour();
  BindLuaUIObject();
  BindLuaAnimationEventTrace();
}

}  // namespace Runtime
