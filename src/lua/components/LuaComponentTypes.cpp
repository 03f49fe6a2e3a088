/*
 * Registers four component types under their Runtime names with engine::Component as base. Only
 * LuaBehaviour exposes fields, and its injections rely on the conversion from InjectionConvert.h.
 */
#include "lua/components/LuaComponentTypes.h"

#include "engine/type_builder.h"
#include "lua/components/InjectionConvert.h"
#include "lua/components/LuaAnimationEventTrace.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/components/LuaCoroutineRunner.h"
#include "lua/components/LuaUIObject.h"

namespace Runtime {

void RegisterLuaComponentTypes() {
  // The static's initialiser runs the registration once, even when threads race to the first call.
  // If it throws, the static stays unset and the next call tries again.
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<LuaBehaviour, engine::Component>("Runtime.LuaBehaviour")
        .Field("injections", &LuaBehaviour::injections)
        .Field("luaScript", &LuaBehaviour::luaScript)
        .Field("GCInterval", &LuaBehaviour::GCInterval);
    registry.Register<LuaCoroutineRunner, engine::Component>("Runtime.LuaCoroutineRunner");
    registry.Register<LuaUIObject, engine::Component>("Runtime.LuaUIObject");
    registry.Register<LuaAnimationEventTrace, engine::Component>("Runtime.LuaAnimationEventTrace");
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
