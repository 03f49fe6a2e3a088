// The runtime of cardshell: every command, with the engine, the Lua host, the web client and the
// Java bridge. The front executable (main.cpp) hands it the commands it does not run itself.
#include "app/commands/bundle_tools.h"
#include "app/commands/check_command.h"
#include "app/commands/crc_command.h"
#include "app/commands/hand_command.h"
#include "app/commands/init_command.h"
#include "app/commands/manifest_command.h"
#include "app/commands/mo_command.h"
#include "app/commands/pack_command.h"
#include "app/commands/remote_command.h"
#include "app/commands/script_command.h"
#include "app/commands/serve_command.h"
#include "app/lua_command.h"
#include "app/run_command.h"
#include "app/shell_main.h"

int main(int argc, char** argv) {
  return app::ShellMain(argc, argv, [](CLI::App& root) {
    app::AddRunCommand(root);
    app::AddBundleCommand(root);
    app::AddCrcCommand(root);
    app::AddHandCommand(root);
    app::AddMoCommand(root);
    app::AddLuaCommand(root);
    app::AddManifestCommand(root);
    app::AddPackCommand(root);
    app::AddScriptCommand(root);
    app::AddServeCommand(root);
    app::AddInitCommand(root);
    app::AddRemoteCommand(root);
    app::AddCheckCommand(root);
  });
}
