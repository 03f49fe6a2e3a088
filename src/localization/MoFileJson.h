#pragma once

#include <nlohmann/json.hpp>

#include "localization/MoFile.h"

namespace Runtime {

// {"headers": {...}, "translations": {...}} with the texts exactly as the catalogue holds them.
nlohmann::json MoFileToJson(const MoFile& file);

}  // namespace Runtime
