#include "app/log_lines.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

namespace app {
namespace {

std::atomic<LogFormat> chosenFormat = LogFormat::Text;

// UTC with milliseconds: 2026-12-24T09:15:02.123Z.
std::string TimeText(std::chrono::system_clock::time_point time) {
  const auto since = time.time_since_epoch();
  const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
  return std::string(text) + fraction;
}

}  // namespace

std::string FormatLogLine(const LogStyle& style, engine::LogLevel level, std::string_view text,
                          std::chrono::system_clock::time_point time) {
  const bool error = level == engine::LogLevel::Error;
  if (style.format == LogFormat::Json) {
    nlohmann::ordered_json line = {
        {"time", TimeText(time)}, {"level", error ? "error" : "info"}, {"text", std::string(text)}};
    // Outside bytes that are not UTF-8 are replaced, never a reason to lose the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (!error || !style.marked) return std::string(text);
  return (style.colour ? "\033[31merror:\033[0m " : "error: ") + std::string(text);
}

bool ColourWanted(std::FILE* out) {
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return isatty(fileno(out)) && !(noColour && *noColour) && !(term && std::strcmp(term, "dumb") == 0);
}

void SetLogFormat(LogFormat format) { chosenFormat = format; }
LogFormat CurrentLogFormat() { return chosenFormat; }

engine::Log::Sink StderrLogSink() {
  return [colour = ColourWanted(stderr)](engine::LogLevel level, std::string_view text) {
    // The format is read at each line: --log-format may be parsed after the sink is set.
    const LogStyle style{CurrentLogFormat(), true, colour};
    const auto line = FormatLogLine(style, level, text, std::chrono::system_clock::now());
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  };
}

}  // namespace app
