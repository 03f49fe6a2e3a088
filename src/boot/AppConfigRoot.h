#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boot/AppConfigData.h"

namespace Runtime {

// The build configurations of appconfig.json, in the file's order, and the current one.
class AppConfigRoot {
 public:
  using Configs = std::vector<std::pair<std::string, std::shared_ptr<AppConfigData>>>;

  std::shared_ptr<AppConfigData> Find(const std::string& name) const;
  std::int32_t IndexOf(const std::string& name) const;

  std::int32_t selectConfigIndex = 0;
  std::shared_ptr<AppConfigData> CurrentData;
  Configs configs;
};

}  // namespace Runtime
