#include "app/log_file.h"

#include <CLI/CLI.hpp>

#include "app/log_lines.h"
#include "engine/log.h"

namespace app {

LogFile::LogFile(const std::string& path, const std::string& option) : stream_(path, std::ios::app) {
  if (!stream_) throw CLI::ValidationError(option, "cannot write " + path);
  // Unmarked text, as the scripts reading the file expect; or the chosen JSON lines.
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
    const LogStyle style{CurrentLogFormat(), false, false};
    stream_ << FormatLogLine(style, level, line, std::chrono::system_clock::now()) << '\n';
    stream_.flush();
  });
}

LogFile::~LogFile() { engine::Log::SetSink(StderrLogSink()); }

}  // namespace app
