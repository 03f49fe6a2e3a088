#pragma once

#include <string>

namespace app {

// The texts `cardshell init` writes: the starter game's entry script for a resource version, and
// the notes left in the app directory and the server tree.
std::string StarterMainScript(const std::string& resVer);
extern const char* const kStarterAppReadme;
extern const char* const kStarterSiteReadme;

}  // namespace app
