#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// A resumable routine: a C++20 coroutine that returns Routine. It does nothing until a component
// starts it (Component::StartCoroutine or co_await from another routine); its first step then runs
// inside that call, and it continues on later frames as its waits allow.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;  // owns this frame, so it outlives it
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  // Awaited inside a routine: runs this one as a child on the same component and waits for its end.
  struct ChildAwaiter {
    std::shared_ptr<RoutineState> child;
    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() &&;

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// What a started routine is known by: ask whether it ended, stop it, or wait for it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsDone() const;
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  // Awaited inside a routine: waits until the other routine ends (finishes, fails or is stopped).
  struct Awaiter {
    std::shared_ptr<RoutineState> other;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> waiting);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return {state_}; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Waits. `co_await NextFrame()` continues after the next frame's updates, `EndOfFrame()` at the
// end of the current frame, `WaitForSeconds(s)` once s game seconds have passed, `WaitUntil(f)`
// on the first later frame where f() holds.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const;
  void await_resume() const noexcept {}
};

// Runs the routines of all components. Owned by the engine; ticked once per frame.
class Scheduler {
 public:
  enum class Phase { Update, EndOfFrame };

  Scheduler();
  ~Scheduler();

  RoutineHandle Start(Component& host, Routine routine);
  RoutineHandle Start(Component& host, std::shared_ptr<RoutineState> state);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll(const Component& host);
  // The frame's game time and number, read by the waits started during the frame.
  void BeginFrame(double time, long long frame);
  void Tick(Phase phase);
  void Clear();
  std::size_t active() const { return states_.size(); }
  double time() const { return time_; }
  long long frame() const { return frame_; }

 private:
  friend struct RoutineState;
  std::vector<std::shared_ptr<RoutineState>> states_;
  double time_ = 0;
  long long frame_ = 0;
};

}  // namespace engine
