#include "localization/MoFileJson.h"

namespace Runtime {

nlohmann::json MoFileToJson(const MoFile& file) {
  nlohmann::json translations = nlohmann::json::object();
  for (const auto& [original, translation] : file.translations())
    translations[std::string(original)] = std::string(translation);
  return {{"headers", file.headers()}, {"translations", std::move(translations)}};
}

}  // namespace Runtime
