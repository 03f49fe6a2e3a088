#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The regular file that the decoded request path `urlPath` ("/Android/version.json") names below
// `canonicalRoot`, or nothing: for a path the app's rule for outside names refuses (a ".." or empty
// segment, a backslash, a control character), a file that is missing or not a regular file, and a
// file that symbolic links place outside the root.
std::optional<std::filesystem::path> ServedPath(const std::filesystem::path& canonicalRoot,
                                                const std::string& urlPath);

}  // namespace app
