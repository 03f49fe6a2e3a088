#pragma once

#include <cstdint>

namespace Runtime {

// Where scripts and data files are read from.
enum class ResLoadMode : std::int32_t {
  Local = 1,
  AssetBundle = 2,
};

}  // namespace Runtime
