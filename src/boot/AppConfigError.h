#pragma once

#include <stdexcept>
#include <string>

namespace Runtime {

// An appconfig.json that breaks its format; the message names the file and what is wrong.
class AppConfigError : public std::runtime_error {
 public:
  explicit AppConfigError(const std::string& what) : std::runtime_error("appconfig.json: " + what) {}
};

}  // namespace Runtime
