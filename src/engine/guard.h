#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

// Logs the exception in flight as "<source> failed: <what>" to the error log.
void LogFailure(std::string_view source, const std::exception_ptr& failure);

// Runs a callback on the engine's behalf (a hook, queued work, a handler): an exception it throws
// is logged with where it came from and the caller goes on with its frame. False when it threw.
// `source` is anything a string_view can be made from; it is made only on a failure, so that the
// lifecycle hooks of every component in a frame do not each measure their name.
template <class Source, class Callback>
bool Guarded(const Source& source, Callback&& callback) {
  try {
    std::forward<Callback>(callback)();
    return true;
  } catch (...) {
    LogFailure(std::string_view(source), std::current_exception());
    return false;
  }
}

}  // namespace engine
