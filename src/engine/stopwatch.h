#pragma once

#include <cstdint>

namespace engine {

class Clock;

// Measures real elapsed time on the engine's clock (so a manual clock drives it in tests).
class Stopwatch {
 public:
  Stopwatch();
  explicit Stopwatch(const Clock& clock);

  void Restart();
  void Stop();
  bool isRunning() const { return running_; }
  double ElapsedSeconds() const;
  std::int64_t ElapsedMilliseconds() const;

 private:
  const Clock* clock_;
  double start_ = 0;
  double accumulated_ = 0;
  bool running_ = false;
};

}  // namespace engine
