#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// A regular file's bytes and an empty text, or no bytes and the text saying why it cannot be read
// (missing, not a file, larger than `maxBytes`, changed while being read).
std::pair<std::string, std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace engine
