#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
  // Held while a line is in the sink and while the sink is swapped: lines from different threads
  // reach the sink one at a time, and a sink swapped out is no longer being called.
  std::mutex mutex;
  Log::Sink sink = Log::StderrSink();
  std::atomic<bool> enabled = true;
};

LogState& State() {
  static auto* state = new LogState;  // never destroyed: other threads may log during exit
  return *state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  auto& state = State();
  if (!state.enabled) return;
  std::lock_guard lock(state.mutex);
  if (state.enabled && state.sink) state.sink(level, line);
}

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }

Log::Sink Log::SetSink(Sink sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return std::exchange(state.sink, std::move(sink));
}

Log::Sink Log::StderrSink() {
  return [](LogLevel, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  };
}

LogCapture::LogCapture() : previousEnabled_(Log::Enabled()) {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
  Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
  Log::SetEnabled(previousEnabled_);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
