#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/QrScanDecoder.h"

namespace uitest {

// A decoder the test answers by hand: each decode says what it was given (the frame's size and the
// red of its first pixel), then waits until the test answers, or its reader is asked to stop (it
// then answers "too late"). The test waits for decodes the same way, so nothing depends on timing.
class ScriptedDecoder {
 public:
  Runtime::QrScanDecoderFactory Factory() {
    return [this](std::stop_token stop) -> Runtime::QrScanDecoder {
      return [this, stop](std::span<const std::uint8_t> rgba, int width, int height) {
        return Decode(rgba, width, height, stop);
      };
    };
  }

  // Waits until the decoder was called `count` times.
  void AwaitCalls(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return seen_.size() >= count; });
  }
  void Answer(std::optional<std::string> text) {
    {
      std::lock_guard lock(mutex_);
      answers_.push_back(std::move(text));
    }
    changed_.notify_all();
  }
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // Decodes that ended because their reader was stopped.
  int abandoned() {
    std::lock_guard lock(mutex_);
    return abandoned_;
  }

 private:
  std::optional<std::string> Decode(std::span<const std::uint8_t> rgba, int width, int height,
                                    std::stop_token stop) {
    std::unique_lock lock(mutex_);
    seen_.push_back(std::to_string(width) + "x" + std::to_string(height) + " r" +
                    std::to_string(rgba.empty() ? -1 : rgba[0]));
    changed_.notify_all();
    if (!changed_.wait(lock, stop, [&] { return !answers_.empty(); })) {
      ++abandoned_;
      return "too late";
    }
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::vector<std::string> seen_;
  std::deque<std::optional<std::string>> answers_;
  int abandoned_ = 0;
};

}  // namespace uitest
