#include "app/shell_main.h"

#include "app/cli_conventions.h"
#include "app/log_lines.h"
#include "cards/card_log.h"
#include "engine/log.h"

namespace app {

int ShellMain(int argc, char** argv, const std::function<void(CLI::App&)>& addCommands) {
  CLI::App root("cardshell: the native host shell of card-game apps, and its content tools", "cardshell");
  root.require_subcommand(1);
  addCommands(root);
  // The poker evaluator traces into the app's log.
  handeval::SetLogSink({&engine::Log::Enabled, &engine::Log::Info});
  engine::Log::SetSink(StderrLogSink());
  ApplyConventions(root, "cardshell " CARDSHELL_VERSION);
  return RunCommandLine(root, argc, argv);
}

}  // namespace app
