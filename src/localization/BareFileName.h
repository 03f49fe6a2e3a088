#pragma once

#include <string_view>

namespace Runtime {

// Whether `name` can only name a file directly in the folder it is joined to: not empty, no "/" or
// "\", no "..", no drive or device part (":"), no NUL. Names from the network are checked with it
// before they become paths.
bool IsBareFileName(std::string_view name);

}  // namespace Runtime
