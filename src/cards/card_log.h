#pragma once

#include <functional>
#include <string>

namespace handeval {

// Where the hand-strength trace lines go ("[CardInstensity] >> ..."). The evaluator writes them
// through this hook alone, so it links nothing but the standard library; the app points the hook
// at its log. With no sink (the default) nothing is traced and the faster counting path runs.
// Set it before evaluating, not while other threads evaluate.
struct LogSink {
  std::function<bool()> enabled;  // whether lines are wanted now (texts are built only then)
  std::function<void(const std::string& line)> write;
};

// Replaces the sink; returns the previous one.
LogSink SetLogSink(LogSink sink);
bool LogEnabled();
void LogLine(const std::string& line);

}  // namespace handeval
