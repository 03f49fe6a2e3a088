#include "localization/LocalizationManager.h"

namespace Runtime {

std::string LocalizationManager::Get(const std::string& src) const { return src; }

}  // namespace Runtime
