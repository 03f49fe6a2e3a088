#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// The engine's log: plain lines at two levels, no prefix or timestamp.
// Output can be switched off for the rest of the run; a sink can be swapped in (tests, log file).
// Any thread may log: the sink gets one line at a time and is never called once swapped out.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // True while lines reach the sink: callers skip building costly texts when it is false.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Replaces the sink; returns the previous one. The default sink writes to standard error.
  static Sink SetSink(Sink sink);
  static Sink StderrSink();
};

// Captures every line written while it lives (and restores the previous sink afterwards). Read
// the lines once the threads that log have finished.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
  bool previousEnabled_;
};

}  // namespace engine
