#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
  Log::Sink sink = Log::StderrSink();
  bool enabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  auto& state = State();
  if (state.enabled && state.sink) state.sink(level, line);
}

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }

Log::Sink Log::SetSink(Sink sink) { return std::exchange(State().sink, std::move(sink)); }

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
