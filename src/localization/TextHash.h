#pragma once

#include <cstdint>
#include <string_view>

namespace Runtime {

// A fast 64-bit hash of a text for the catalogue's look-up table (16 bytes per multiply, every
// bit of the result depends on every byte). Not meant to resist chosen collisions.
std::uint64_t HashText(std::string_view text);

}  // namespace Runtime
