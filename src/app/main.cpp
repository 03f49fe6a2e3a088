// cardshell: the native host shell of card-game apps, and the content tools of its publishers.
// This front runs the content tools itself and links only what they use, so they start small; the
// other commands are handed over to the runtime executable (runtime_hand_over.h).
#include "app/commands/crc_command.h"
#include "app/commands/hand_command.h"
#include "app/commands/manifest_command.h"
#include "app/commands/mo_command.h"
#include "app/commands/pack_command.h"
#include "app/commands/serve_command.h"
#include "app/runtime_hand_over.h"
#include "app/shell_main.h"

int main(int argc, char** argv) {
  return app::ShellMain(argc, argv, [argv](CLI::App& root) {
    // The runtime's order, so both list the commands alike.
    for (const char* name : {"run", "bundle"}) app::AddHandedOverCommand(root, name, argv);
    app::AddCrcCommand(root);
    app::AddHandCommand(root);
    app::AddMoCommand(root);
    app::AddHandedOverCommand(root, "lua", argv);
    app::AddManifestCommand(root);
    app::AddPackCommand(root);
    app::AddHandedOverCommand(root, "script", argv);
    app::AddServeCommand(root);
    for (const char* name : {"init", "remote", "check"}) app::AddHandedOverCommand(root, name, argv);
  });
}
