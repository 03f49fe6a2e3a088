#pragma once

#include <chrono>

namespace engine {

// Source of real elapsed time, in seconds since the clock began.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

// The wall clock of the runtime.
class SteadyClock : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told: time-dependent behaviour is tested with it.
class ManualClock : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
