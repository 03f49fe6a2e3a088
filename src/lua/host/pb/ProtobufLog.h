#pragma once

#include <google/protobuf/stubs/logging.h>

#include <string>

namespace luapb {

// While it lives, libprotobuf's log lines are kept from the standard error: the first error line
// goes into `into` (for the caller's error text), warnings are dropped. Main thread only, as Lua.
class ProtobufLogCapture {
 public:
  explicit ProtobufLogCapture(std::string& into);
  ~ProtobufLogCapture();
  ProtobufLogCapture(const ProtobufLogCapture&) = delete;
  ProtobufLogCapture& operator=(const ProtobufLogCapture&) = delete;

 private:
  std::string* outer_;
  google::protobuf::LogHandler* previous_;
};

}  // namespace luapb
