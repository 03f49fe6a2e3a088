#include "engine/engine.h"
#include "resources/ResLoaderPool.h"
#include "resources/ResourceModule.h"

namespace Runtime {

void ResourceModule::Start() { GCElapsedCheckTime = GCCheckInternal; }

void ResourceModule::Update() {
  GCElapsedCheckTime -= static_cast<float>(engine::Engine::Get().time().deltaTime());
  if (GCElapsedCheckTime > 0) return;
  // The pool itself waits a minute between collections that are not forced.
  ResLoaderPool::Instance().GC(false);
  GCElapsedCheckTime = GCCheckInternal;
}

void ResourceModule::GC(bool force) {
  ResLoaderPool::Instance().GC(force);
  // Assets left behind by bundles unloaded without their objects. Memory is freed as the last
  // holder lets go, so there is no heap of the host's own to collect after it.
  engine::Engine::Get().assets().UnloadUnusedAssets();
}

}  // namespace Runtime
