#include "cards/card_log.h"

#include <utility>

namespace handeval {
namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

bool LogEnabled() {
  const LogSink& sink = Sink();
  return sink.write && (!sink.enabled || sink.enabled());
}

void LogLine(const std::string& line) {
  if (LogEnabled()) Sink().write(line);
}

}  // namespace handeval
