#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace engine {

// The engine's side of a started routine: what it waits on, who waits on it.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  enum class Wait { None, NextFrame, EndOfFrame, Seconds, Condition, Other };

  ~RoutineState();

  // Runs the routine up to its next wait (or its end).
  void Resume();
  // Called when the routine's body has ended; wakes whoever waits on it.
  void Finish();
  // Ends the routine from outside: at once when it is suspended, at its next wait when it runs.
  void Stop();
  // Frees the frame of a routine that has ended.
  void Release();

  bool ReadyIn(Scheduler::Phase phase, double time, long long frame) const;

  std::coroutine_handle<> handle;
  routine_detail::PromiseBase* promise = nullptr;  // of `handle`, while the frame exists
  RoutineOwner owner;
  Scheduler* scheduler = nullptr;

  Wait wait = Wait::None;
  long long waitFrame = 0;
  double until = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> other;
  bool ownsOther = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;

  bool running = false;
  bool done = false;
  bool stopRequested = false;

 private:
  void Kill();
  void WakeWaiters();
};

}  // namespace engine
