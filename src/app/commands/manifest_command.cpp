#include "app/commands/manifest_command.h"

#include <memory>

#include "app/cli_validators.h"
#include "app/commands/content_dir.h"
#include "engine/atomic_file.h"

namespace app {
namespace fs = std::filesystem;

namespace {

struct ManifestOptions {
  std::string dir;
  ManifestVersions versions;
  std::string output;
};

}  // namespace

Runtime::VersionInfoObj ManifestOf(const fs::path& dir, const ManifestVersions& versions,
                                   const fs::path& output) {
  Runtime::VersionInfoObj manifest;
  manifest.appVer = versions.appVer;
  manifest.resVer = versions.resVer;
  manifest.lowestResVer = versions.lowestResVer;
  manifest.sentientResVer = versions.sentientResVer;
  std::vector<fs::path> ownOutput;
  if (!output.empty()) ownOutput.push_back(output);
  for (const auto& file : TopLevelFiles(dir, ownOutput)) {
    if (file.filename() != "version.json") manifest.assets.push_back(DescribeFile(file));
  }
  return manifest;
}

void AddManifestCommand(CLI::App& root) {
  auto options = std::make_shared<ManifestOptions>();
  auto* command = root.add_subcommand("manifest", "Write the version.json of a directory's top-level files");
  command->add_option("DIR", options->dir, "Directory whose top-level files the manifest lists")->required();
  command->add_option("--app-ver", options->versions.appVer, "App version")
      ->required()
      ->check(PlainVersionText());
  command->add_option("--res-ver", options->versions.resVer, "Resource version of the files")
      ->required()
      ->check(PlainVersionText());
  command
      ->add_option("--lowest", options->versions.lowestResVer,
                   "Lowest resource version that can still be updated in place")
      ->check(PlainVersionText())
      ->capture_default_str();
  command
      ->add_option("--sentient", options->versions.sentientResVer,
                   "Resource versions below this one ask the user before updating")
      ->check(PlainVersionText())
      ->capture_default_str();
  command->add_option("-o,--output", options->output, "The manifest file to write")
      ->check(OutputFile())
      ->required();
  command->callback([options] {
    RunTool("manifest", [&] {
      auto manifest = ManifestOf(options->dir, options->versions, options->output);
      engine::WriteFileAtomically(options->output, manifest.ToJsonText() + "\n");
    });
  });
}

}  // namespace app
