#include "engine/routine.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/routine_state.h"

namespace engine {
namespace {

RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> handle) { return *handle.promise().state; }

void SetWait(std::coroutine_handle<Routine::promise_type> handle, RoutineState::Wait wait) {
  auto& state = StateOf(handle);
  state.wait = wait;
  state.waitFrame = state.scheduler->frame();
}

}  // namespace

// --- Routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
  handle.promise().state->Finish();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an error: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown error");
  }
}

Routine::ChildAwaiter Routine::operator co_await() && {
  auto state = std::make_shared<RoutineState>();
  state->handle = Release();
  return {std::move(state)};
}

bool Routine::ChildAwaiter::await_ready() const noexcept { return !child->handle; }

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& parentState = StateOf(parent);
  auto host = parentState.host.lock();
  if (!host) return false;
  parentState.scheduler->Start(*host, child);
  // A child that ended within its first step lets the parent go straight on, unless the parent
  // was stopped meanwhile: then it suspends here and ends.
  if (child->done) return parentState.stopRequested;
  parentState.wait = RoutineState::Wait::Other;
  parentState.other = child;
  parentState.ownsOther = true;
  child->waiters.push_back(parentState.weak_from_this());
  return true;
}

// --- RoutineHandle ---------------------------------------------------------------------------

bool RoutineHandle::IsDone() const { return !state_ || state_->done; }

bool RoutineHandle::Awaiter::await_ready() const noexcept { return !other || other->done; }

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> waiting) {
  auto& state = StateOf(waiting);
  state.wait = RoutineState::Wait::Other;
  state.other = other;
  state.ownsOther = false;
  other->waiters.push_back(state.weak_from_this());
}

// --- Waits -----------------------------------------------------------------------------------

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
  SetWait(handle, RoutineState::Wait::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
  SetWait(handle, RoutineState::Wait::EndOfFrame);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
  SetWait(handle, RoutineState::Wait::Seconds);
  StateOf(handle).until = StateOf(handle).scheduler->time() + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
  SetWait(handle, RoutineState::Wait::Condition);
  StateOf(handle).condition = condition;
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
  if (auto frame = std::exchange(handle, {})) frame.destroy();
  if (child) child->Stop();
  WakeWaiters();
}

void RoutineState::Release() {
  if (done && !running && handle) std::exchange(handle, {}).destroy();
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
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  return Start(host, state);
}

RoutineHandle Scheduler::Start(Component& host, std::shared_ptr<RoutineState> state) {
  if (!state->handle) {
    state->done = true;
    return RoutineHandle(state);
  }
  state->handle.promise().state = state.get();
  state->host = host.weak_from_this();
  state->hostKey = &host;
  state->scheduler = this;
  states_.push_back(state);
  state->Resume();
  return RoutineHandle(state);
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state) state->Stop();
}

void Scheduler::StopAll(const Component& host) {
  auto snapshot = states_;
  for (auto& state : snapshot)
    if (state->hostKey == &host) state->Stop();
}

void Scheduler::BeginFrame(double time, long long frame) {
  time_ = time;
  frame_ = frame;
}

void Scheduler::Tick(Phase phase) {
  auto snapshot = states_;
  for (auto& state : snapshot) {
    if (state->done) continue;
    if (state->host.expired()) {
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
