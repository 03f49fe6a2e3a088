#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_log.h"

namespace cardtest {

// Puts `sink` in place of the evaluator's log sink while it lives.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(handeval::LogSink sink) : previous_(handeval::SetLogSink(std::move(sink))) {}
  ~ScopedLogSink() { handeval::SetLogSink(std::move(previous_)); }
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  handeval::LogSink previous_;
};

// Traces the evaluator while it lives and keeps every line written.
class LogCapture {
 public:
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

 private:
  std::vector<std::string> lines_;
  ScopedLogSink sink_{{nullptr, [this](const std::string& line) { lines_.push_back(line); }}};
};

// Switches tracing off while it lives.
class LogOff : public ScopedLogSink {
 public:
  LogOff() : ScopedLogSink({}) {}
};

}  // namespace cardtest
