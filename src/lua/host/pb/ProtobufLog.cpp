#include "lua/host/pb/ProtobufLog.h"

namespace luapb {
namespace gp = google::protobuf;
namespace {

// Captures nest (a load inside a decode's finalizer): the innermost one collects.
std::string* capturing = nullptr;

void Capture(gp::LogLevel level, const char*, int, const std::string& message) {
  if (capturing && level >= gp::LOGLEVEL_ERROR && capturing->empty()) *capturing = message;
}

}  // namespace

ProtobufLogCapture::ProtobufLogCapture(std::string& into)
    : outer_(capturing), previous_(gp::SetLogHandler(&Capture)) {
  capturing = &into;
}

ProtobufLogCapture::~ProtobufLogCapture() {
  capturing = outer_;
  gp::SetLogHandler(previous_);
}

}  // namespace luapb
