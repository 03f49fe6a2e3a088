#include "engine/routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/routine_state.h"

namespace engine {
namespace {

RoutineState& StateOf(routine_detail::PromiseBase& promise) { return *promise.state; }

void SetWait(routine_detail::PromiseBase& promise, RoutineState::Wait wait) {
  auto& state = StateOf(promise);
  state.wait = wait;
  state.waitFrame = state.scheduler->frame();
}

}  // namespace

// --- Routine -------------------------------------------------------------------------------

namespace routine_detail {

void PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<>) noexcept { promise->state->Finish(); }

void Logged::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an error: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown error");
  }
}

std::shared_ptr<RoutineState> Adopt(std::coroutine_handle<> frame, PromiseBase* promise) {
  auto state = std::make_shared<RoutineState>();
  state->handle = frame;
  state->promise = frame ? promise : nullptr;
  return state;
}

PromiseBase* PromiseOf(const RoutineState& state) { return state.handle ? state.promise : nullptr; }

void ThrowNoResult() { throw std::runtime_error("Routine stopped before it yielded its result"); }

bool ChildAwaiterBase::await_ready() const noexcept { return !child->handle; }

bool ChildAwaiterBase::Suspend(PromiseBase& parent) {
  auto& parentState = StateOf(parent);
  // A child that ended within its first step lets the parent go straight on, unless the parent
  // was stopped meanwhile: then it suspends here and ends. So does one whose owner is gone, with
  // no child started.
  if (parentState.owner.alive.expired()) return parentState.stopRequested;
  parentState.scheduler->Start(parentState.owner, child);
  if (child->done) return parentState.stopRequested;
  parentState.wait = RoutineState::Wait::Other;
  parentState.other = child;
  parentState.ownsOther = true;
  child->waiters.push_back(parentState.weak_from_this());
  return true;
}

}  // namespace routine_detail

// --- RoutineHandle ---------------------------------------------------------------------------

bool RoutineHandle::IsDone() const { return !state_ || state_->done; }

bool RoutineHandle::Awaiter::await_ready() const noexcept { return !other || other->done; }

void RoutineHandle::Awaiter::Suspend(routine_detail::PromiseBase& waiting) {
  auto& state = StateOf(waiting);
  state.wait = RoutineState::Wait::Other;
  state.other = other;
  state.ownsOther = false;
  other->waiters.push_back(state.weak_from_this());
}

// --- Waits -----------------------------------------------------------------------------------

void NextFrame::Suspend(routine_detail::PromiseBase& waiting) const {
  SetWait(waiting, RoutineState::Wait::NextFrame);
}

void EndOfFrame::Suspend(routine_detail::PromiseBase& waiting) const {
  SetWait(waiting, RoutineState::Wait::EndOfFrame);
}

void WaitForSeconds::Suspend(routine_detail::PromiseBase& waiting) const {
  SetWait(waiting, RoutineState::Wait::Seconds);
  StateOf(waiting).until = StateOf(waiting).scheduler->time() + seconds;
}

void WaitUntil::Suspend(routine_detail::PromiseBase& waiting) const {
  SetWait(waiting, RoutineState::Wait::Condition);
  StateOf(waiting).condition = condition;
}

// --- RoutineState ----------------------------------------------------------------------------

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

void RoutineState::Resume() {
  if (done || !handle) return;
  wait = Wait::None;
  condition = nullptr;
  other.reset();
  running = true;
  handle.resume();
  running = false;
  if (stopRequested && !done) Kill();
}

void RoutineState::Finish() {
  done = true;
  if (ownsOther && other) other->Stop();
  WakeWaiters();
}

void RoutineState::Stop() {
  if (done) return;
  if (running) {
    stopRequested = true;
    return;
  }
  Kill();
}

void RoutineState::Kill() {
  done = true;
  auto child = ownsOther ? std::exchange(other, nullptr) : nullptr;
  // Destroying the frame runs the destructors of its locals; the handle must be cleared first.
  promise = nullptr;
  if (auto frame = std::exchange(handle, {})) frame.destroy();
  if (child) child->Stop();
  WakeWaiters();
}

void RoutineState::Release() {
  if (!done || running || !handle) return;
  promise = nullptr;
  std::exchange(handle, {}).destroy();
}

void RoutineState::WakeWaiters() {
  auto woken = std::move(waiters);
  waiters.clear();
  for (auto& weak : woken)
    if (auto waiter = weak.lock(); waiter && !waiter->done && !waiter->running && waiter->wait == Wait::Other)
      waiter->Resume();
}

bool RoutineState::ReadyIn(Scheduler::Phase phase, double time, long long frame) const {
  if (phase == Scheduler::Phase::EndOfFrame) return wait == Wait::EndOfFrame;
  if (frame <= waitFrame) return false;
  switch (wait) {
    case Wait::NextFrame:
      return true;
    case Wait::Seconds:
      return time >= until;
    case Wait::Condition:
      return condition();
    default:
      return false;
  }
}

// --- Scheduler -------------------------------------------------------------------------------

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { Clear(); }

RoutineHandle Scheduler::Start(Component& host, Routine routine) {
  return Start(RoutineOwner{host.weak_from_this(), &host}, std::move(routine).Adopt());
}

RoutineHandle Scheduler::Start(const RoutineOwner& owner, std::shared_ptr<RoutineState> state) {
  if (!state->handle) {
    state->done = true;
    return RoutineHandle(state);
  }
  state->promise->state = state.get();
  state->owner = owner;
  state->scheduler = this;
  states_.push_back(state);
  state->Resume();
  return RoutineHandle(state);
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state) state->Stop();
}

void Scheduler::StopAll(const void* ownerKey) {
  auto snapshot = states_;
  for (auto& state : snapshot)
    if (state->owner.key == ownerKey) state->Stop();
}

void Scheduler::BeginFrame(double time, long long frame) {
  time_ = time;
  frame_ = frame;
}

void Scheduler::Tick(Phase phase) {
  auto snapshot = states_;
  for (auto& state : snapshot) {
    if (state->done) continue;
    if (state->owner.alive.expired()) {
      state->Stop();
      continue;
    }
    bool ready = false;
    try {
      ready = state->ReadyIn(phase, time_, frame_);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine ended by an error in its wait condition: ") + e.what());
      state->Stop();
      continue;
    }
    if (ready) state->Resume();
  }
  std::erase_if(states_, [](const auto& state) {
    if (state->done) state->Release();
    return state->done;
  });
}

void Scheduler::Clear() {
  auto snapshot = std::move(states_);
  states_.clear();
  for (auto& state : snapshot) state->Stop();
}

}  // namespace engine
