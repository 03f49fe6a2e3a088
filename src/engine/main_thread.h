#pragma once

#include <functional>
#include <mutex>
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

}  // namespace engine
