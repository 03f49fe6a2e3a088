#pragma once

#include <functional>
#include <string>

namespace Runtime {

// What the update dialog shows and what its buttons do.
struct UpdateContent {
  bool isForceUpdate = false;
  float updateSize = 0;  // megabytes
  std::string curVersion;
  std::string remoteVersion;
  std::function<void()> laterFunc;  // the close and later buttons
  std::function<void()> nowFunc;    // the update-now button
};

}  // namespace Runtime
