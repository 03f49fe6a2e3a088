#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The demo app's resources, compiled into the executable (generated from demo/resources).
const std::map<std::string, std::vector<char>>& EmbeddedFiles();

// A demo resource by name, with or without its extension, as the engine's resource lookup finds it.
std::optional<std::string> DemoResource(std::string_view name);

}  // namespace app
