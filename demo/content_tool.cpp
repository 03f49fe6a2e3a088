// The content tools alone (manifest, pack, bundle, script): the build runs them to generate the
// demo content that the cardshell executable then embeds, so they cannot come from cardshell itself.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/commands/bundle_tools.h"
#include "app/commands/manifest_command.h"
#include "app/commands/pack_command.h"
#include "app/commands/script_command.h"

int main(int argc, char** argv) {
  CLI::App root("cardshell content tools, for the build");
  root.require_subcommand(1);
  app::AddManifestCommand(root);
  app::AddPackCommand(root);
  app::AddBundleCommand(root);
  app::AddScriptCommand(root);
  try {
    root.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return root.exit(e);
  }
  return 0;
}
