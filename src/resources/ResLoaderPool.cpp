#include "resources/ResLoaderPool.h"

#include <typeinfo>

#include "engine/engine.h"

namespace Runtime {

ResLoaderPool::ResLoaderPool() : lastGCTime_(Now()) {}

ResLoaderPool::~ResLoaderPool() = default;

float ResLoaderPool::Now() { return static_cast<float>(engine::Engine::Get().time().time()); }

void ResLoaderPool::Share(ResLoader& loader, ResLoaderDelegate callback) {
  loader.Retain();
  if (callback) loader.AddCallback(std::move(callback));
  if (loader.unused_) {
    TakeFromUnused(loader);
    loader.Relive();
  }
}

void ResLoaderPool::AddToUnuseLoader(std::shared_ptr<ResLoader> loader) {
  if (!loader || loader->unused_) return;
  ResLoader& entered = *loader;
  entered.unused_ = true;
  entered.unusedPosition_ = unuseLoaderDic_.insert(unuseLoaderDic_.end(), std::move(loader));
}

void ResLoaderPool::TakeFromUnused(ResLoader& loader) {
  loader.unused_ = false;
  unuseLoaderDic_.erase(loader.unusedPosition_);
}

void ResLoaderPool::RemoveCache(const ResLoader& loader) {
  auto cache = loaderDic_.find(typeid(loader));
  if (cache == loaderDic_.end()) return;
  // Only this loader: a later loader of the same name may have taken its place.
  if (auto found = cache->second.find(loader.Url());
      found != cache->second.end() && found->second.get() == &loader)
    cache->second.erase(found);
}

void ResLoaderPool::GC(bool force) {
  if (!force && !(Now() - lastGCTime_ > GCInternalTime)) return;
  try {
    DisposeUnused();
  } catch (...) {
    // A disposal that fails ends the pass without a word; the loaders it had not reached yet
    // stay in the unused set for the next pass.
  }
  lastGCTime_ = Now();
}

void ResLoaderPool::DisposeUnused() {
  // Release order. A disposal may release other loaders (a bundle its dependencies): they join
  // the end of the set and are disposed in the same pass, after the ones released before them.
  while (!unuseLoaderDic_.empty()) {
    auto loader = unuseLoaderDic_.front();
    TakeFromUnused(*loader);
    RemoveCache(*loader);
    loader->Dispose();
  }
}

std::size_t ResLoaderPool::CachedCount() const {
  std::size_t count = 0;
  for (const auto& [type, cache] : loaderDic_) count += cache.size();
  return count;
}

void ResLoaderPool::Reset() {
  routineHost_.StopAllCoroutines();
  for (auto& loader : unuseLoaderDic_) loader->unused_ = false;
  unuseLoaderDic_.clear();
  loaderDic_.clear();
  lastGCTime_ = Now();
}

}  // namespace Runtime
