#pragma once

#include <condition_variable>
#include <mutex>

namespace engine {

// The notice that something arrived for a transfer, raised by the network threads and awaited by
// the main thread, which may wait here for the network instead of sleeping until its next frame.
class WebNews {
 public:
  void Announce();
  // Blocks until news came since the last wait or Clear, or `seconds` pass.
  void Wait(double seconds);
  void Clear();

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  bool news_ = false;
};

}  // namespace engine
