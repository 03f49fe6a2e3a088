/*
 * Carries the life of a loader: counting holders, moving to the pool's unused set, coming back
 * from it or being disposed, and reporting the end of the load.
 */
#include "resources/ResLoader.h"

#include <utility>

#include "engine/log.h"
#include "resources/ResLoaderPool.h"
#include "resources/ResourceModule.h"

namespace Runtime {

ResLoader::ResLoader() = default;
ResLoader::~ResLoader() = default;

void ResLoader::Release(bool force) {
  if (isReadyDispose_) return;
  if (force) {
    // Without force, a count of 2 drops to 1 and returns; the next call reaches 0 and goes on.
    refCount_ = 0;
  } else if (--refCount_ > 0) {
    return;
  }
  if (refCount_ < 0) {
    engine::Log::Error("RefCount < 0, it's impossible happened. Why? " + url_);
    refCount_ = 0;
  }
  // Set before the calls below, so a Release made from OnReadyDispose returns at once.
  isReadyDispose_ = true;
  ResLoaderPool::Instance().AddToUnuseLoader(shared_from_this());
  OnReadyDispose();
}

void ResLoader::Relive() {
  isReadyDispose_ = false;
  OnRelive();
}

ResLoader& ResLoader::AddCallback(ResLoaderDelegate func) {
  if (func) delegates_.push_back(std::move(func));
  return *this;
}

void ResLoader::Dispose() {
  isReadyDispose_ = false;
  disposed_ = true;
  OnDispose();
}

void ResLoader::OnFinish(const ResultObject& resultObj) {
  // Set first, so callbacks already see the loader as completed.
  isCompleted_ = true;
  DoCallback(isSuccess_, resultObj);
}

// Leaves the count and the callbacks alone, since ResAssetLoader::Load sets both before calling
// Init.
void ResLoader::Init(const std::string& url) {
  url_ = url;
  isSuccess_ = false;
  isCompleted_ = false;
  error_.reset();
}

// Callbacks still waiting are dropped without being called, which frees what they captured.
void ResLoader::OnDispose() { delegates_.clear(); }

void ResLoader::DoCallback(bool isSuccess, const ResultObject& resultObj) {
  // Each callback runs once. Taken out first: a callback may add another, release or dispose the
  // loader, and what the callbacks captured is freed once they have run.
  auto callbacks = std::exchange(delegates_, {});
  for (auto& callback : callbacks) callback(isSuccess, resultObj);
}

void ResLoader::StartRoutine(engine::Routine routine) {
  if (auto module = ResourceModule::Registered()) {
    module->StartCoroutine(std::move(routine));
  } else {
    ResLoaderPool::Instance().routineHost().StartCoroutine(std::move(routine));
  }
}

}  // namespace Runtime
