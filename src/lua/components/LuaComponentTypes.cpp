#include "lua/components/LuaComponentTypes.h"

#include "engine/type_builder.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/components/LuaCoroutineRunner.h"

namespace Runtime {

void RegisterLuaComponentTypes() {
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<LuaBehaviour, engine::Component>("Runtime.LuaBehaviour");
    registry.Register<LuaCoroutineRunner, engine::Component>("Runtime.LuaCoroutineRunner");
    return true;
  }();
  (void)registered;
}

}  // namespace Runtime
