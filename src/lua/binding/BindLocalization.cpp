// Runtime.LocalizationManager: the translations the game asks for, and the language in use.
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "localization/LocalizationManager.h"
#include "lua/binding/HostBindings.h"

namespace Runtime {

void BindLocalization() {
  auto manager = []() -> LocalizationManager& { return LocalizationManager::Instance(); };
  engine::LuaClassBuilder<void>("Runtime.LocalizationManager")
      .Static("Get", [manager](const std::string& text) { return manager().Get(text); })
      .StaticAccessor("CurrentLanguage", [manager] { return manager().CurrentLanguage(); })
      .StaticAccessor("HasError", [manager] { return manager().HasError(); })
      .StaticAccessor("ErrorMsg", [manager] { return manager().ErrorMsg(); });
}

}  // namespace Runtime
