#pragma once

#include "engine/routine.h"

namespace Runtime {

// The facade through which the app and the game load asset bundles.
class AssetBundleManager {
 public:
  // Loads the bundle manifest once, before the Lua environment starts.
  static engine::Routine PreloadManifest();
};

}  // namespace Runtime
