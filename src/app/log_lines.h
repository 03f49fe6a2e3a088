#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace app {

// How the commands write the engine's log: plain text, errors marked "error: " (in red on a colour
// terminal), or one JSON object per line with the time, the level and the text.
enum class LogFormat { Text, Json };

struct LogStyle {
  LogFormat format = LogFormat::Text;
  bool marked = true;   // errors carry the "error: " marker (text only)
  bool colour = false;  // the marker in red (text only)
};

std::string FormatLogLine(const LogStyle& style, engine::LogLevel level, std::string_view text,
                          std::chrono::system_clock::time_point time);

// Colour on a terminal, unless NO_COLOR is set (to anything) or TERM is "dumb".
bool ColourWanted(std::FILE* out);

// The format chosen by --log-format, for every sink the commands make.
void SetLogFormat(LogFormat format);
LogFormat CurrentLogFormat();

// The engine's log on standard error in the chosen format.
engine::Log::Sink StderrLogSink();

}  // namespace app
