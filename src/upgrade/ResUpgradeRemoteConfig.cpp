#include "upgrade/ResUpgrade.h"

namespace Runtime {

// The remote document is not fetched yet: the flow goes on with the local values.
engine::Routine ResUpgrade::DownloadRemoteConfig() { co_return; }

void ResUpgrade::ApplyRemoteConfig(const nlohmann::json&) {}

}  // namespace Runtime
