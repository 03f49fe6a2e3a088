/*
 * Describes the resolution components to the engine's type registry, each under a name and with
 * its listed fields. The work is the initializer of a function-local static, so repeated calls
 * pass over it.
 */
#include "ui/ResolutionTypes.h"

#include "engine/lua_bind/lua_containers.h"
#include "engine/shader_value.h"
#include "engine/type_builder.h"
#include "ui/BackgroundResolution.h"
#include "ui/Billboard.h"
#include "ui/CameraResolution.h"
#include "ui/CanvasResolution.h"
#include "ui/ShaderManager.h"

void RegisterResolutionTypes() {
  // The language runs this initializer once even when several threads arrive together; if it
  // throws, the next call tries again.
  static const bool registered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<CameraResolution, engine::Component>("CameraResolution")
        .Field("designAspect", &CameraResolution::designAspect);
    registry.Register<CanvasResolution, engine::Component>("CanvasResolution")
        .Field("defaultAspectRatio", &CanvasResolution::defaultAspectRatio);
    // Registered by name alone, with no field listed.
    registry.Register<BackgroundResolution, engine::Component>("BackgroundResolution");
    registry.Register<Billboard, engine::Component>("Billboard").Field("camera", &Billboard::camera);
    registry.Register<ShaderManager, engine::Component>("ShaderManager")
        .Field("shaders", &ShaderManager::shaders);
    return true;
  }();
  (void)registered;
}
