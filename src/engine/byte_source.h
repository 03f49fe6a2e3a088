#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where resources are read from: a folder on disk (the persistent or the shipped root) or an
// archive held in memory. Names are "/"-separated paths relative to the source; one that breaks
// the outside-name rule names nothing.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual bool Exists(std::string_view name) const = 0;
  // The size in bytes, or nothing when there is no such file.
  virtual std::optional<std::uint64_t> Size(std::string_view name) const = 0;
  // The whole content, or nothing when there is no such file. A file that exists but cannot be
  // read throws std::runtime_error naming it.
  virtual std::optional<std::string> Read(std::string_view name) const = 0;
};

}  // namespace engine
