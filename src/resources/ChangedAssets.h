#pragma once

#include <functional>
#include <string>

namespace Runtime {

// Whether the last comparison of version manifests named a resource as changed: the bundle loader
// then fetches its bytes from the update server. The comparison is the version manager's, which
// builds on this library, so it installs its test here; with none installed nothing has changed.
class ChangedAssets {
 public:
  using Test = std::function<bool(const std::string& name)>;

  static void Install(Test test);
  static bool Contains(const std::string& name);
};

}  // namespace Runtime
