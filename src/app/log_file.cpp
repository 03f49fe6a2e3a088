#include "app/log_file.h"

#include <CLI/CLI.hpp>

#include "engine/log.h"

namespace app {

LogFile::LogFile(const std::string& path, const std::string& option) : stream_(path, std::ios::app) {
  if (!stream_) throw CLI::ValidationError(option, "cannot write " + path);
  engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
    stream_ << line << '\n';
    stream_.flush();
  });
}

LogFile::~LogFile() { engine::Log::SetSink(engine::Log::StderrSink()); }

}  // namespace app
