#pragma once

#include <string_view>

namespace Runtime {

// Whether `name` is one the runtime keeps for its own files and folders at the top of the
// persistent root ("Temp", "unzipTemp", ".engine", "version.json"), in any letter case, since a
// phone's storage may not tell cases apart.
bool IsRuntimeFileName(std::string_view name);

// Whether `name` can only name a file directly in the folder it is joined to and stays clear of the
// runtime's own: a safe bare name by the app's rule for outside names, and not a runtime file name.
// Names from the network are checked with it before they become paths.
bool IsBareFileName(std::string_view name);

}  // namespace Runtime
