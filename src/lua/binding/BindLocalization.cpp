// Runtime.LocalizationManager: the translations the game asks for, and the language in use.
#include <functional>
#include <optional>
#include <string>

#include "engine/routine_host.h"

#include "engine/lua_bind/lua_class_builder.h"
#include "localization/LocalizationManager.h"
#include "lua/binding/HostBindings.h"

namespace Runtime {
namespace {

// The switch runs to its end, then tells the game whether it worked (ErrorMsg says why not).
engine::Routine SwitchThenCall(std::string language, std::function<void(bool)> done) {
  auto& manager = LocalizationManager::Instance();
  co_await manager.SwitchLanguage(std::move(language));
  if (done) done(!manager.HasError());
}

// Switches started from Lua belong to no component: they run here until they end.
engine::RoutineHost& SwitchHost() {
  static engine::RoutineHost host;
  return host;
}

}  // namespace

void BindLocalization() {
  auto manager = []() -> LocalizationManager& { return LocalizationManager::Instance(); };
  engine::LuaClassBuilder<void>("Runtime.LocalizationManager")
      .Static("Get", [manager](const std::string& text) { return manager().Get(text); })
      // Fetches the language's pack where needed and loads it; E_Sys_SwitchLanguage reaches the
      // game's event handler once the catalogue is in, then `done(ok)` is called.
      .Static("SwitchLanguage",
              [](const std::string& language, std::optional<std::function<void(bool)>> done) {
                SwitchHost().StartCoroutine(SwitchThenCall(language, done.value_or(nullptr)));
              })
      .StaticAccessor("CurrentLanguage", [manager] { return manager().CurrentLanguage(); })
      .StaticAccessor("HasError", [manager] { return manager().HasError(); })
      .StaticAccessor("ErrorMsg", [manager] { return manager().ErrorMsg(); });
}

}  // namespace Runtime
