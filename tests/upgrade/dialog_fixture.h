#pragma once

#include <filesystem>

#include "support/engine_fixture.h"
#include "upgrade/UpgradeScene.h"

namespace testsupport {

// An engine whose built-in resources hold the dialog templates the demo app ships.
class DialogTest : public EngineTest {
 protected:
  DialogTest() {
    std::filesystem::create_directories(resources_ / "GameUpgrade");
    for (const char* name : {"UpdateTip.json", "UpdateErrorTip.json"})
      std::filesystem::copy_file(
          std::filesystem::path(CARDSHELL_SOURCE_DIR) / "demo/resources/GameUpgrade" / name,
          resources_ / "GameUpgrade" / name);
    Runtime::RegisterUpgradeComponents();
  }
};

}  // namespace testsupport
