// cardshell: the native host shell of card-game apps, and the content tools of its publishers.
#include <CLI/CLI.hpp>

#include "app/cli_conventions.h"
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
#include "app/log_lines.h"
#include "app/lua_command.h"
#include "app/run_command.h"
#include "cards/card_log.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  CLI::App root("cardshell: the native host shell of card-game apps, and its content tools", "cardshell");
  root.require_subcommand(1);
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
  // The poker evaluator traces into the app's log.
  handeval::SetLogSink({&engine::Log::Enabled, &engine::Log::Info});
  engine::Log::SetSink(app::StderrLogSink());
  app::ApplyConventions(root, "cardshell " CARDSHELL_VERSION);
  return app::RunCommandLine(root, argc, argv);
}
