#pragma once

#include <string>

namespace engine {

// Whether `path` names a regular file (links followed), by one stat call: no std::filesystem,
// whose code a process would first have to page in on a path as short as opening a catalogue.
bool IsRegularFile(const std::string& path);

}  // namespace engine
