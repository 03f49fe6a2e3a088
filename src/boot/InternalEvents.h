#pragma once

#include <cstdint>
#include <string_view>

// App events handed to the Lua game; the enumerator's name is the event name Lua receives.
enum class InternalEvents : std::int32_t {
  E_Sys_SwitchLanguage = 0,
  E_Sys_LowMemoryWarning = 1,
  E_Sys_OpenURL = 2,
  E_Editor_PlayModeChanged = 3,
};

constexpr std::string_view ToString(InternalEvents event) {
  switch (event) {
    case InternalEvents::E_Sys_SwitchLanguage:
      return "E_Sys_SwitchLanguage";
    case InternalEvents::E_Sys_LowMemoryWarning:
      return "E_Sys_LowMemoryWarning";
    case InternalEvents::E_Sys_OpenURL:
      return "E_Sys_OpenURL";
    case InternalEvents::E_Editor_PlayModeChanged:
      return "E_Editor_PlayModeChanged";
  }
  return {};
}
