#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "boot/Singleton.h"
#include "engine/routine_host.h"
#include "resources/ResLoader.h"

namespace Runtime {

// Creates, shares and collects loaders: at most one loader per loader class and name, kept while
// anybody holds it, disposed in batches once nobody does. Main thread only.
class ResLoaderPool : public Pattern::Singleton<ResLoaderPool> {
 public:
  // The least time, in seconds of engine time, between two collections that are not forced.
  static constexpr float GCInternalTime = 60;

  ResLoaderPool();
  ~ResLoaderPool();

  // The shared loader of class T for `url`, with one more reference for the caller and `callback`
  // added; a new one is initialised with `initArgs` (its routine's first step runs inside the
  // call). A loader released by everybody but not yet collected is relived with its result.
  // Null for an empty url.
  template <class T, class... Args>
  requires std::is_base_of_v<ResLoader, T> std::shared_ptr<T> CreateLoader(const std::string& url,
                                                                           ResLoaderDelegate callback,
                                                                           Args&&... initArgs);

  // The cached loader of class T for `url`, or null; takes no reference and makes none.
  template <class T>
  requires std::is_base_of_v<ResLoader, T> std::shared_ptr<T> Find(const std::string& url)
  const {
    auto cache = loaderDic_.find(typeid(T));
    if (cache == loaderDic_.end()) return nullptr;
    auto found = cache->second.find(url);
    return found == cache->second.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

  void AddToUnuseLoader(std::shared_ptr<ResLoader> loader);
  // Disposes every unused loader, and those their disposal releases in turn; unless forced, only
  // once more than GCInternalTime has passed since the last collection.
  void GC(bool force);

  std::size_t CachedCount() const;
  std::size_t UnusedCount() const { return unuseLoaderDic_.size(); }
  // Hosts loader routines while no resource-module component is registered.
  engine::RoutineHost& routineHost() { return routineHost_; }

  // Back to the state at the start of a run (a new engine, tests): every loader is forgotten
  // without being disposed, the routines this pool hosts are stopped, and the collection clock
  // starts at the current engine time.
  void Reset();

 private:
  using Cache = std::unordered_map<std::string, std::shared_ptr<ResLoader>>;

  // Steps after finding or making the loader: the reference, the callback, the relive.
  void Share(ResLoader& loader, ResLoaderDelegate callback);
  void RemoveCache(const ResLoader& loader);
  void TakeFromUnused(ResLoader& loader);
  void DisposeUnused();
  static float Now();

  std::unordered_map<std::type_index, Cache> loaderDic_;
  std::list<std::shared_ptr<ResLoader>> unuseLoaderDic_;
  float lastGCTime_;
  engine::RoutineHost routineHost_;
};

template <class T, class... Args>
requires std::is_base_of_v<ResLoader, T> std::shared_ptr<T> ResLoaderPool::CreateLoader(
    const std::string& url, ResLoaderDelegate callback, Args&&... initArgs) {
  if (url.empty()) return nullptr;
  Cache& cache = loaderDic_[typeid(T)];
  std::shared_ptr<T> loader;
  if (auto found = cache.find(url); found != cache.end()) {
    loader = std::static_pointer_cast<T>(found->second);
  } else {
    loader = std::make_shared<T>();
    // Entered before Init, whose first step may already ask the pool for other loaders.
    cache.emplace(url, loader);
    loader->Init(url, std::forward<Args>(initArgs)...);
  }
  Share(*loader, std::move(callback));
  return loader;
}

}  // namespace Runtime
