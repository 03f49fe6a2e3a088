#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

namespace routine_detail {

// What every routine's promise shares: the engine's state of the started routine, which owns
// the frame and so outlives it.
struct PromiseBase {
  RoutineState* state = nullptr;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    PromiseBase* promise;
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {this}; }
};

template <typename Promise>
concept RoutinePromise = std::derived_from<Promise, PromiseBase>;

// Thrown at the parent's co_await when a task was stopped before it yielded its result.
[[noreturn]] void ThrowNoResult();

// A task's end as its parent sees it: the value, or the error that ended it.
template <typename T>
struct Outcome : PromiseBase {
  std::optional<T> value;
  std::exception_ptr error;

  template <typename U = T>
  requires std::convertible_to<U, T>
  void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
  void unhandled_exception() { error = std::current_exception(); }
  static T Take(Outcome* ended) {
    if (ended && ended->error) std::rethrow_exception(ended->error);
    if (!ended || !ended->value) ThrowNoResult();
    return std::move(*ended->value);
  }
};

template <>
struct Outcome<void> : PromiseBase {
  std::exception_ptr error;
  bool returned = false;

  void return_void() { returned = true; }
  void unhandled_exception() { error = std::current_exception(); }
  static void Take(Outcome* ended) {
    if (ended && ended->error) std::rethrow_exception(ended->error);
    if (!ended || !ended->returned) ThrowNoResult();
  }
};

// A routine's end: an error is logged there and goes no further; whoever waits on it goes on.
struct Logged : PromiseBase {
  void return_void() {}
  void unhandled_exception();
  static void Take(Logged*) {}
};

// The state a started routine is known by, taking over its frame.
std::shared_ptr<RoutineState> Adopt(std::coroutine_handle<> frame, PromiseBase* promise);
// The promise of an awaited child while its frame exists, else null.
PromiseBase* PromiseOf(const RoutineState& state);

// An awaiter that needs the waiting routine's state; `Wait` has Suspend(PromiseBase&).
template <typename Wait>
struct AwaitsRoutine {
  template <RoutinePromise P>
  decltype(auto) await_suspend(std::coroutine_handle<P> waiting) {
    return static_cast<Wait&>(*this).Suspend(waiting.promise());
  }
};

// Awaited inside a routine: runs the child on the same owner and waits for its end.
struct ChildAwaiterBase : AwaitsRoutine<ChildAwaiterBase> {
  explicit ChildAwaiterBase(std::shared_ptr<RoutineState> started) : child(std::move(started)) {}
  std::shared_ptr<RoutineState> child;
  bool await_ready() const noexcept;
  bool Suspend(PromiseBase& parent);
};

// A coroutine's frame until it is started or awaited; `Result` is its promise's kind.
template <typename Result>
class Coroutine {
 public:
  struct promise_type : Result {
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
  };

  Coroutine() = default;
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  struct ChildAwaiter : ChildAwaiterBase {
    using ChildAwaiterBase::ChildAwaiterBase;
    decltype(auto) await_resume() const {
      return Result::Take(static_cast<promise_type*>(PromiseOf(*child)));
    }
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter(std::move(*this).Adopt()); }

  // The engine's state of this routine, taking over its frame.
  std::shared_ptr<RoutineState> Adopt() && {
    auto handle = std::exchange(handle_, {});
    return routine_detail::Adopt(handle, handle ? &handle.promise() : nullptr);
  }

 private:
  explicit Coroutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace routine_detail

// Resumable routines: C++20 coroutines that return Routine or Task<T>. One does nothing until it is
// started (Component::StartCoroutine, RoutineHost::StartCoroutine) or awaited from another
// routine; its first step then runs inside that call, and it continues on later frames as its
// waits allow.
//
// Routine yields nothing; an exception that ends it is logged and ends only that routine, whoever
// waits on it goes on. Task<T> is awaited from a routine: `T value = co_await Child(...)` yields
// the child's `co_return` value, and an exception that ends the child is thrown again at that
// co_await (as is one saying the child was stopped first), so the parent sees the failure.
using Routine = routine_detail::Coroutine<routine_detail::Logged>;
template <typename T = void>
using Task = routine_detail::Coroutine<routine_detail::Outcome<T>>;

// What a started routine is known by: ask whether it ended, stop it, or wait for it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsDone() const;
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  // Awaited inside a routine: waits until the other routine ends (finishes, fails or is stopped).
  struct Awaiter : routine_detail::AwaitsRoutine<Awaiter> {
    explicit Awaiter(std::shared_ptr<RoutineState> state) : other(std::move(state)) {}
    std::shared_ptr<RoutineState> other;
    bool await_ready() const noexcept;
    void Suspend(routine_detail::PromiseBase& waiting);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter(state_); }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Waits. `co_await NextFrame()` continues after the next frame's updates, `EndOfFrame()` at the
// end of the current frame, `WaitForSeconds(s)` once s game seconds have passed, `WaitUntil(f)`
// on the first later frame where f() holds.
struct NextFrame : routine_detail::AwaitsRoutine<NextFrame> {
  bool await_ready() const noexcept { return false; }
  void Suspend(routine_detail::PromiseBase& waiting) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame : routine_detail::AwaitsRoutine<EndOfFrame> {
  bool await_ready() const noexcept { return false; }
  void Suspend(routine_detail::PromiseBase& waiting) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds : routine_detail::AwaitsRoutine<WaitForSeconds> {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void Suspend(routine_detail::PromiseBase& waiting) const;
  void await_resume() const noexcept {}
};

struct WaitUntil : routine_detail::AwaitsRoutine<WaitUntil> {
  using Condition = std::function<bool()>;

  // g++ 12 destroys a closure made inside a co_await expression twice. A temporary one that owns
  // nothing (it captures references or `this`) comes to no harm; one that owns state is refused
  // here, and is written as a named variable before the co_await instead.
  template <typename F>
  requires std::constructible_from<Condition, F> &&
      (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
       std::same_as<std::remove_cvref_t<F>, Condition>)explicit WaitUntil(F&& f)
      : condition(std::forward<F>(f)) {}

  Condition condition;
  bool await_ready() const noexcept { return false; }
  void Suspend(routine_detail::PromiseBase& waiting) const;
  void await_resume() const noexcept {}
};

// Who routines run for: while `alive` can be locked the owner exists; `key` names it for StopAll.
struct RoutineOwner {
  std::weak_ptr<const void> alive;
  const void* key = nullptr;
};

// Runs the routines of all components and hosts. Owned by the engine; ticked once per frame.
class Scheduler {
 public:
  enum class Phase { Update, EndOfFrame };

  Scheduler();
  ~Scheduler();

  RoutineHandle Start(Component& host, Routine routine);
  RoutineHandle Start(const RoutineOwner& owner, std::shared_ptr<RoutineState> state);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll(const void* ownerKey);
  // The frame's game time and number, read by the waits started during the frame.
  void BeginFrame(double time, long long frame);
  void Tick(Phase phase);
  void Clear();
  std::size_t active() const { return states_.size(); }
  double time() const { return time_; }
  long long frame() const { return frame_; }

 private:
  std::vector<std::shared_ptr<RoutineState>> states_;
  double time_ = 0;
  long long frame_ = 0;
};

}  // namespace engine
