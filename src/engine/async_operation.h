#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/routine.h"

namespace engine {

// What an asynchronous engine operation shares with the work behind it: set on the main thread
// only, when the work's completion arrives there.
struct AsyncState {
  bool done = false;
  std::string error;  // empty unless it failed
};

// The handle of an operation whose work runs on the engine's workers (Workers): it is done on a
// later frame, never inside the call that started it. Awaited from a routine:
//
//   auto request = engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes));
//   co_await request;  // checks once per frame
//   if (!request.assetBundle()) engine::Log::Error(request.error());
//
// or polled with isDone() once per frame. Dropping every handle of an operation before it is done
// drops its result.
template <class State>
class AsyncOperation {
 public:
  bool isDone() const { return state_->done; }
  // Why it failed; empty while it runs and when it succeeded.
  const std::string& error() const { return state_->error; }

  WaitUntil operator co_await() const {
    const AsyncState* state = state_.get();
    return WaitUntil([state] { return state->done; });
  }

 protected:
  explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
