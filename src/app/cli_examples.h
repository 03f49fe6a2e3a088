#pragma once

#include <map>
#include <string>

namespace app {

// The example each command's --help shows, by the command's full name ("cardshell bundle pack").
const std::map<std::string, std::string>& CommandExamples();

}  // namespace app
