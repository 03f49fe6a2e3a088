#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/async_operation.h"

namespace engine {

struct UrlReadState : AsyncState {
  std::string data;
};

// The engine's reader of local locations: "file://" followed by an absolute path (the downloaded
// copy of a resource), or a plain path (a location under the shipped root). No other scheme is
// read, and nothing is percent-decoded: paths are used as given. The file is read on the engine's
// workers and the reader is done on a later frame, on the main thread:
//
//   engine::UrlReader reader(path);
//   co_await reader;
//   if (reader.error().empty()) Use(reader.data());  // an empty file gives no bytes, no error
//
// A missing or unreadable file, a folder, or one larger than kMaxBytes ends done with an error
// and no data. Destroying the reader before it is done drops what it reads.
class UrlReader : public AsyncOperation<UrlReadState> {
 public:
  static constexpr std::uint64_t kMaxBytes = 1ull << 30;

  explicit UrlReader(std::string url);

  const std::string& url() const { return url_; }
  // The file's bytes once done without an error; empty otherwise.
  const std::string& data() const { return state_->data; }

  // The file a location names, or nothing for a scheme this reader does not read.
  static std::optional<std::string> LocalPath(std::string_view url);

 private:
  std::string url_;
};

}  // namespace engine
