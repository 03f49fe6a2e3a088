#pragma once

#include <string>

#include "boot/Singleton.h"

namespace Runtime {

// The app's language and its translations.
class LocalizationManager : public Pattern::Singleton<LocalizationManager> {
 public:
  // The catalogue's translation of `src`, or `src` itself while no catalogue is loaded.
  std::string Get(const std::string& src) const;
};

}  // namespace Runtime
