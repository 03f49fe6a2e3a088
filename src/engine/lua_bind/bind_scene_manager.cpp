// engine.SceneManager: scenes by name; a load happens at the end of the frame.
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/world.h"

namespace engine {

void BindSceneManager() {
  auto world = []() -> World& { return Engine::Get().world(); };
  LuaClassBuilder<void>("engine.SceneManager")
      .Static("LoadScene",
              [world](const std::string& name) {
                if (!world().HasScene(name)) throw std::invalid_argument("no scene \"" + name + "\"");
                world().LoadScene(name);
              })
      .StaticAccessor("activeSceneName", [world] { return world().activeScene().name(); });
}

}  // namespace engine
