#include "localization/FirstLanguage.h"

#include "localization/Language.h"

namespace Runtime {

std::string LanguageForSystem(const std::string& systemLanguage) {
  auto has = [&systemLanguage](const char* part) { return systemLanguage.find(part) != std::string::npos; };
  Language language = Language::en;
  if (has("zh-"))
    language = has("Hant") ? Language::zh_TW : Language::zh_CN;
  else if (has("en"))
    language = Language::en;
  else if (has("th"))
    language = Language::th;
  else if (has("id") || has("ID"))
    language = Language::in_ID;
  return std::string(ToString(language));
}

}  // namespace Runtime
