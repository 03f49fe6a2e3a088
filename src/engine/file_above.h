#pragma once

#include <filesystem>

namespace engine {

// An installed program's own files are found from where its executable lies, so a moved prefix
// (or the build tree) works with no path compiled in: the nearest folder above `executable` that
// holds `relative`, as that folder joined with `relative`. Empty when no folder above does.
std::filesystem::path FindFileAbove(const std::filesystem::path& executable,
                                    const std::filesystem::path& relative);

// The running executable's path (/proc/self/exe); empty when the system does not say.
std::filesystem::path RunningExecutable();

}  // namespace engine
