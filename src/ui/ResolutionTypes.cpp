#include "ui/ResolutionTypes.h"

#include "engine/lua_bind/lua_containers.h"
#include "engine/shader_value.h"
#include "engine/type_builder.h"
#include "ui/CameraResolution.h"
#include "ui/ShaderManager.h"

void RegisterResolutionTypes() {
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<CameraResolution, engine::Component>("CameraResolution")
        .Field("designAspect", &CameraResolution::designAspect);
    registry.Register<ShaderManager, engine::Component>("ShaderManager")
        .Field("shaders", &ShaderManager::shaders);
    return true;
  }();
  (void)registered;
}
