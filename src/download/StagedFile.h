#pragma once

#include <cstdint>
#include <string>

#include "engine/web_body_sink.h"

namespace Runtime {

// The staged file of one download, written on the web client's network thread straight from the
// receive buffer as a success body arrives: appended after the `stored` bytes already there, or in
// place of them when the server answers the range with the whole file (status 200). The file is
// opened at the first bytes (an empty body leaves it as it was) and closed at the end; it never
// grows past `expectedSize` (when above 0). A write it refuses ends the transfer, and its owner
// reads why once the transfer has ended; the owner decides what becomes of the file.
class StagedFile : public engine::WebBodySink {
 public:
  enum class Refusal { None, TooLong, WriteFailed };

  StagedFile(std::string path, std::int64_t stored, std::int64_t expectedSize);
  ~StagedFile() override;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  bool Accept(const engine::WebResponse& response) override;
  bool Write(const char* data, std::size_t length) override;
  void Close() override;

  // After the end: whether and why a write was refused. A write failure is named by `error()`;
  // a full disk reads "no space left on device".
  Refusal refusal() const { return refusal_; }
  const std::string& error() const { return error_; }

 private:
  bool Open();
  bool Refuse(Refusal refusal, const std::string& what, int error);

  const std::string path_;
  const std::int64_t expectedSize_;
  std::int64_t stored_;  // bytes in the file
  bool rewrite_ = false;
  int fd_ = -1;
  Refusal refusal_ = Refusal::None;
  std::string error_;
};

}  // namespace Runtime
