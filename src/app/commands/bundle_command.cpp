#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli_summaries.h"
#include "app/cli_validators.h"
#include "app/commands/bundle_tools.h"
#include "app/commands/content_dir.h"

namespace app {
namespace {

struct BundleOptions {
  std::string dir;
  std::string output;
  std::vector<std::string> specs;
  std::string file;
};

}  // namespace

void AddBundleCommand(CLI::App& root) {
  auto options = std::make_shared<BundleOptions>();
  auto* bundle = root.add_subcommand("bundle", CommandSummary("bundle"));
  bundle->require_subcommand(1);

  auto* pack = bundle->add_subcommand("pack", "Pack every file below a directory into one bundle");
  pack->add_option("DIR", options->dir, "Directory of the assets, named by their paths below it")->required();
  pack->add_option("-o,--output", options->output, "The bundle to write, NAME.unity3d")
      ->check(OutputFile())
      ->required();
  pack->callback([options] {
    RunTool("bundle pack", [&] {
      auto count = PackBundle(options->dir, options->output);
      std::cout << "wrote " << options->output << " with " << count << " assets" << std::endl;
    });
  });

  auto* manifest =
      bundle->add_subcommand("manifest", "Write the manifest bundle of the bundles' dependencies");
  manifest->add_option("-o,--output", options->output, "The manifest bundle to write, e.g. Android.unity3d")
      ->check(OutputFile())
      ->required();
  manifest
      ->add_option("BUNDLES", options->specs, "NAME.unity3d=DEP.unity3d,DEP.unity3d ... (or NAME.unity3d)")
      ->required();
  manifest->callback([options] {
    RunTool("bundle manifest", [&] { WriteManifestBundle(options->specs, options->output); });
  });

  auto* list = bundle->add_subcommand("list", "List a bundle's assets with their types and sizes");
  list->add_option("FILE", options->file, "The bundle")->required();
  list->callback([options] { RunTool("bundle list", [&] { ListBundle(options->file, std::cout); }); });
}

}  // namespace app
