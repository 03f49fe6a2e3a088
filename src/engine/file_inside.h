#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Whether `path` is `root` or lies below it, segment by segment (both already canonical).
bool IsWithin(const std::filesystem::path& root, const std::filesystem::path& path);

// The regular file `relative` names below `canonicalRoot`, with every link resolved, or nothing
// when it is missing, not a regular file, or placed outside the root by a link.
std::optional<std::filesystem::path> RegularFileInside(const std::filesystem::path& canonicalRoot,
                                                       const std::filesystem::path& relative);

}  // namespace engine
