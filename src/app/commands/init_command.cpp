#include "app/commands/init_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/cli_summaries.h"
#include "app/commands/content_dir.h"
#include "app/commands/starter_site.h"

namespace app {
namespace {

struct InitOptions {
  std::string dir;
  std::string url = "http://127.0.0.1:8080";
};

}  // namespace

void AddInitCommand(CLI::App& root) {
  auto options = std::make_shared<InitOptions>();
  auto* command = root.add_subcommand("init", CommandSummary("init"));
  command->add_option("DIR", options->dir, "Folder to write app/ and site/ into (created when missing)")
      ->required();
  command->add_option("--url", options->url, "Address the app finds the server at")->capture_default_str();
  command->callback([options] {
    RunTool("init", [&] {
      WriteStarter(options->dir, options->url);
      std::cout << "wrote " << options->dir << "/app and " << options->dir << "/site (update 1.0.0 to 1.0.1, "
                << "server " << options->url << ")\n";
    });
  });
}

}  // namespace app
