// engine.PlayerPrefs: the stored settings (every change is saved at once, so Save does nothing).
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/lua_bind/engine_bindings.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/settings.h"

namespace engine {

void BindPlayerPrefs() {
  auto settings = []() -> Settings& { return Engine::Get().settings(); };
  LuaClassBuilder<void>("engine.PlayerPrefs")
      .Static("GetInt",
              [settings](const std::string& key, std::optional<int> fallback) {
                return settings().GetInt(key, fallback.value_or(0));
              })
      .Static("GetFloat",
              [settings](const std::string& key, std::optional<float> fallback) {
                return settings().GetFloat(key, fallback.value_or(0));
              })
      .Static("GetString",
              [settings](const std::string& key, std::optional<std::string> fallback) {
                return settings().GetString(key, fallback.value_or(""));
              })
      .Static("SetInt", [settings](const std::string& key, int value) { settings().SetInt(key, value); })
      .Static("SetFloat",
              [settings](const std::string& key, float value) { settings().SetFloat(key, value); })
      .Static("SetString", [settings](const std::string& key,
                                      const std::string& value) { settings().SetString(key, value); })
      .Static("HasKey", [settings](const std::string& key) { return settings().HasKey(key); })
      .Static("DeleteKey", [settings](const std::string& key) { settings().DeleteKey(key); })
      .Static("DeleteAll", [settings] { settings().DeleteAll(); })
      .Static("Save", [] {});
}

}  // namespace engine
