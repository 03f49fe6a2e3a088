#include "resources/UpgradeAddress.h"

#include <algorithm>

#include "boot/AppConfiguration.h"

namespace Runtime {

std::string JoinUrl(const std::string& base, const std::string& path) {
  if (base.empty()) return path;
  return base.back() == '/' ? base + path : base + "/" + path;
}

std::string ForwardSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string UpgradeBaseUrl() {
  return ForwardSlashes(JoinUrl(AppConfiguration::Instance().GetUpgradeUrl(), "Packs/Upgrade"));
}

}  // namespace Runtime
