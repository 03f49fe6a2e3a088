#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {

// Work handed to the main thread from other threads (Java callbacks, reader threads, the release
// of objects that must not be destroyed elsewhere), run in order of arrival at the start of the
// next frame. Work that throws is logged and the rest still runs.
class MainThreadQueue {
 public:
  // The process's queue. It outlives every engine, so another thread may post to it at any time,
  // even while the engine is being replaced; that thread never needs to ask for the engine.
  static MainThreadQueue& Process();

  void Post(std::function<void()> work);

  // Runs what was posted before the call; work posted meanwhile waits for the next drain.
  void Drain();

  // Drops what waits, unrun (on the calling thread, so whatever the work holds dies there).
  void Discard();

 private:
  std::vector<std::function<void()>> Take();

  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

// The main thread is the one that made the first engine; the engine is that thread's alone.
bool OnMainThread();
// Throws std::logic_error naming `what` off the main thread. The first caller claims it.
void RequireMainThread(std::string_view what);

// Lets go of `object` on the main thread: here when called there, otherwise when the queue next
// drains. Its destructor, and whatever it holds (a callback, the game's state), may touch the engine.
template <class T>
void ReleaseOnMainThread(std::shared_ptr<T> object) {
  if (object && !OnMainThread()) MainThreadQueue::Process().Post([object = std::move(object)] {});
}

}  // namespace engine
