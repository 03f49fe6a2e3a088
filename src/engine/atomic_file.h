#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over `path`,
// so a reader sees either the old content or the new, never a half-written file.
// Creates missing parent directories. Throws std::filesystem::filesystem_error on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine
