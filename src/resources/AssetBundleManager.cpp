#include "resources/AssetBundleManager.h"

namespace Runtime {

// Bundles are not loaded yet: the preload has nothing to read and ends at once.
engine::Routine AssetBundleManager::PreloadManifest() { co_return; }

}  // namespace Runtime
