#include "upgrade/ResUpgrade.h"

namespace Runtime {

// Packs are not downloaded yet.
engine::Routine ResUpgrade::DownLoadRes(std::string) { co_return; }

engine::Routine ResUpgrade::DownLoadRes() { co_return; }

engine::Routine ResUpgrade::UnzipFile(std::string) { co_return; }

}  // namespace Runtime
