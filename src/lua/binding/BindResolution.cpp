// The resolution settings and components, and the scene's shader list.
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/shader_value.h"
#include "lua/binding/HostBindings.h"
#include "ui/CameraResolution.h"
#include "ui/ResolutionConfig.h"
#include "ui/ResolutionTypes.h"
#include "ui/ShaderManager.h"

namespace Runtime {

void BindResolution() {
  RegisterResolutionTypes();
  engine::LuaClassBuilder<void>("ResolutionConfig")
      .StaticAccessor("DesignResolution", [] { return ResolutionConfig::DesignResolution; })
      .StaticAccessor("DefaultAspectRatio", [] { return ResolutionConfig::DefaultAspectRatio; });
  engine::LuaClassBuilder<CameraResolution>().Method("CameraView", &CameraResolution::CameraView);
  // The registered manager, or nil: a bare one made on demand would hold no shaders.
  engine::LuaClassBuilder<ShaderManager>()
      .StaticAccessor("Instance", [] { return ShaderManager::Registered().get(); })
      .Method("FindShader",
              [](const ShaderManager& manager, const std::string& name) { return manager.FindShader(name); });
}

}  // namespace Runtime
