#pragma once

#include <optional>
#include <string>

namespace Runtime {

// Something that completes on a later frame: whether it ended, how, and why it failed.
class IAsyncObject {
 public:
  virtual ~IAsyncObject() = default;
  virtual bool IsCompleted() const = 0;
  // Absent unless the failure has a text.
  virtual const std::optional<std::string>& Error() const = 0;
  virtual bool IsSuccess() const = 0;
};

}  // namespace Runtime
