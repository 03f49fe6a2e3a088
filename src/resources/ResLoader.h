#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "resources/IAsyncObject.h"
#include "resources/LoaderMode.h"
#include "resources/ResLoaderDelegate.h"
#include "resources/ResultObject.h"

namespace Runtime {

class ResLoaderPool;

// One resource as one loader class loads it, shared by everybody who uses it and kept by a
// reference count. The pool owns loaders and hands them out as shared_ptr: a loader kept past its
// disposal stays readable (its flags and texts remain, what it held is released), so no holder
// is ever left with a dangling one. Concrete loaders declare a public Init(url, their arguments...)
// that the pool's CreateLoader calls: it runs the base Init below, then starts their routine.
// Main thread only.
class ResLoader : public IAsyncObject, public std::enable_shared_from_this<ResLoader> {
 public:
  ~ResLoader() override;
  ResLoader(const ResLoader&) = delete;
  ResLoader& operator=(const ResLoader&) = delete;

  bool IsCompleted() const override { return isCompleted_; }
  const std::optional<std::string>& Error() const override { return error_; }
  bool IsSuccess() const override { return isSuccess_; }
  int RefCount() const { return refCount_; }
  // The resource's name: the pool's key.
  const std::string& Url() const { return url_; }
  // Released by everybody: waits in the pool's unused set, still cached and usable.
  bool IsReadyDispose() const { return isReadyDispose_; }

  void Retain() { ++refCount_; }
  // Gives back one holder's reference (every reference when forced); the last one sends the
  // loader to the pool's unused set. Nothing happens while it is already there.
  void Release(bool force = false);
  void Relive();
  // Callbacks run once, at the end of the load; one added after the end is never called.
  ResLoader& AddCallback(ResLoaderDelegate func);
  void Dispose();

  virtual void OnRelive() {}
  virtual void OnReadyDispose() {}
  // Marks the load as ended and runs the callbacks; concrete loaders call it once, at their
  // routine's end, after setting IsSuccess (and Error).
  virtual void OnFinish(const ResultObject& resultObj);

 protected:
  ResLoader();

  // The part of every loader's Init: the name, and a load that has not ended.
  void Init(const std::string& url);
  // Releases what the loader holds; overrides release theirs and then call this.
  virtual void OnDispose();
  void DoCallback(bool isSuccess, const ResultObject& resultObj);

  // Runs one of the loader's routines on the registered resource-module component, which hosts
  // every loader routine of the app. While none is registered (before the hand-over to the game,
  // in tools and tests) the pool's own routine host runs it, so a load never waits for a component
  // that may never come; a module that is destroyed stops the routines it hosted, as any host does.
  static void StartRoutine(engine::Routine routine);
  // The loader as its own class, for a routine to keep it alive while it runs.
  template <class T>
  std::shared_ptr<T> Self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

  // Once disposed, a routine still running releases whatever it gets afterwards at once and ends
  // the load as failed: nothing it makes outlives the disposal, and no poller waits for ever.
  bool IsDisposed() const { return disposed_; }

  void SetCompleted(bool isCompleted) { isCompleted_ = isCompleted; }
  void SetError(std::optional<std::string> error) { error_ = std::move(error); }
  void SetSuccess(bool isSuccess) { isSuccess_ = isSuccess; }
  void SetReadyDispose(bool isReadyDispose) { isReadyDispose_ = isReadyDispose; }

  LoaderMode loaderMode = LoaderMode::Async;

 private:
  friend class ResLoaderPool;

  int refCount_ = 0;
  std::vector<ResLoaderDelegate> delegates_;
  bool isCompleted_ = false;
  std::optional<std::string> error_;
  bool isSuccess_ = false;
  std::string url_;
  bool isReadyDispose_ = false;
  bool disposed_ = false;
  // The pool's unused set is a list in release order; the loader keeps its place there.
  bool unused_ = false;
  std::list<std::shared_ptr<ResLoader>>::iterator unusedPosition_;
};

}  // namespace Runtime
