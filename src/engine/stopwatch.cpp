#include "engine/stopwatch.h"

#include <cmath>

#include "engine/engine.h"

namespace engine {

Stopwatch::Stopwatch() : Stopwatch(Engine::Get().clock()) {}
Stopwatch::Stopwatch(const Clock& clock) : clock_(&clock) {}

void Stopwatch::Restart() {
  accumulated_ = 0;
  start_ = clock_->Now();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  accumulated_ += clock_->Now() - start_;
  running_ = false;
}

double Stopwatch::ElapsedSeconds() const { return accumulated_ + (running_ ? clock_->Now() - start_ : 0); }

std::int64_t Stopwatch::ElapsedMilliseconds() const {
  return static_cast<std::int64_t>(std::floor(ElapsedSeconds() * 1000));
}

}  // namespace engine
