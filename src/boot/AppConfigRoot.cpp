#include "boot/AppConfigRoot.h"

namespace Runtime {

std::int32_t AppConfigRoot::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < configs.size(); ++i)
    if (configs[i].first == name) return static_cast<std::int32_t>(i);
  return -1;
}

std::shared_ptr<AppConfigData> AppConfigRoot::Find(const std::string& name) const {
  auto index = IndexOf(name);
  return index < 0 ? nullptr : configs[static_cast<std::size_t>(index)].second;
}

}  // namespace Runtime
