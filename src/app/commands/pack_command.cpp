#include "app/commands/pack_command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/commands/content_dir.h"
#include "app/commands/input_file.h"
#include "download/Zip.h"
#include "engine/atomic_file.h"
#include "engine/zip_entry_time.h"
#include "upgrade/AssetDiff.h"
#include "upgrade/VersionInfoObj.h"

namespace app {
namespace fs = std::filesystem;

namespace {

struct PackOptions {
  std::string dir;
  std::string from;
  std::string to;
  std::string outDir;
  std::string manifest;
};

// The install takes the pack's version.json as the new local manifest, so it must be there and
// name the version the pack leads to; otherwise every boot would offer the same update again.
void CheckNewManifest(const fs::path& dir, const std::vector<fs::path>& files, const std::string& to) {
  auto manifest = dir / "version.json";
  bool present = std::any_of(files.begin(), files.end(),
                             [](const fs::path& f) { return f.filename() == "version.json"; });
  if (!present)
    throw std::runtime_error("no version.json in " + dir.string() + ": a pack must carry its new manifest");
  auto resVer = ReadManifest(manifest).resVer;
  if (resVer != to)
    throw std::runtime_error(manifest.string() + " is for resource version \"" + resVer + "\", not " + to);
}

fs::path PartialName(const fs::path& archive) {
  auto partial = archive;
  partial += ".partial";
  return partial;
}

// Zips `files` into `archive` through a temporary name, so a failure leaves no half-written pack.
void WriteArchive(const std::vector<fs::path>& files, const fs::path& archive) {
  const auto partial = PartialName(archive);
  try {
    Runtime::Zip zip;
    zip.SetEntryTime(engine::ReproducibleEntryTime());
    zip.Open(partial.string());
    for (const auto& file : files) zip.AddFile(file.string(), "");
    zip.Close();
    fs::rename(partial, archive);
  } catch (...) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
}

bool IsManifestFile(const fs::path& file) { return file.filename() == "version.json"; }

// The files that differ from the old manifest, and the new version.json; the others are noted.
std::vector<fs::path> ChangedFiles(const std::vector<fs::path>& files, const Runtime::VersionInfoObj& old) {
  Runtime::VersionInfoObj current;
  for (const auto& file : files)
    if (!IsManifestFile(file)) current.assets.push_back(DescribeFile(file));
  const auto changed = Runtime::DifferenceOf(old, current).assetDic;
  std::vector<fs::path> packed;
  std::string unchanged;
  for (const auto& file : files) {
    const auto name = file.filename().string();
    if (IsManifestFile(file) || changed.contains(name))
      packed.push_back(file);
    else
      unchanged += (unchanged.empty() ? "" : ", ") + name;
  }
  if (!unchanged.empty())
    std::cerr << "note: unchanged since " << old.resVer << ", left out: " << unchanged << "\n";
  return packed;
}

bool IsNewManifest(const fs::path& dir, const fs::path& file) {
  std::error_code ec;
  return fs::equivalent(dir / "version.json", file, ec);
}

}  // namespace

Runtime::AssetObj BuildPack(const fs::path& dir, const PackBase& from, const std::string& to,
                            const fs::path& outDir, const std::vector<fs::path>& leaveOut) {
  for (const auto& version : {from.resVer, to}) {
    if (!IsPlainVersionText(version)) throw std::runtime_error("not a plain version text: " + version);
  }
  const auto archive = outDir / (from.resVer + "_" + to + ".zip");
  std::vector<fs::path> ownOutput = leaveOut;
  ownOutput.push_back(archive);
  ownOutput.push_back(PartialName(archive));
  auto files = TopLevelFiles(dir, ownOutput);
  CheckNewManifest(dir, files, to);
  if (from.manifest) files = ChangedFiles(files, *from.manifest);
  fs::create_directories(outDir);
  WriteArchive(files, archive);
  return DescribeFile(archive);
}

Runtime::VersionInfoObj ReadManifest(const fs::path& path) {
  try {
    return Runtime::VersionInfoObj::Parse(ReadInputFile(path.string()));
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

void PutPackEntry(Runtime::VersionInfoObj& manifest, const Runtime::AssetObj& pack) {
  auto& assets = manifest.assets;
  auto same = [&](const Runtime::AssetObj& asset) { return asset.name == pack.name; };
  auto first = std::find_if(assets.begin(), assets.end(), same);
  if (first == assets.end()) {
    assets.push_back(pack);
  } else {
    *first = pack;
    assets.erase(std::remove_if(std::next(first), assets.end(), same), assets.end());
  }
}

void AddPackCommand(CLI::App& root) {
  auto options = std::make_shared<PackOptions>();
  auto* command =
      root.add_subcommand("pack", "Build the upgrade pack OLD_NEW.zip of a directory's top-level files");
  command
      ->add_option("DIR", options->dir,
                   "Directory of the new version's top-level files, version.json included")
      ->required();
  command
      ->add_option("--from", options->from,
                   "What the pack updates: the old version's manifest or directory (only the files that "
                   "changed since are packed, with the new version.json), or its resource version alone "
                   "(every file is packed)")
      ->required();
  command
      ->add_option("--to", options->to,
                   "Resource version the pack installs (default: the resVer of DIR/version.json)")
      ->check(PlainVersionText());
  command->add_option("-o,--output", options->outDir, "Directory to write the pack into")->required();
  command->add_option("--manifest", options->manifest,
                      "Remote manifest to add the pack's entry to (replacing an entry of the same name)");
  command->callback([options] {
    RunTool("pack", [&] {
      // The manifests are read first, so a bad one leaves no pack behind.
      const auto from = ReadPackBase(options->from);
      if (options->to.empty()) options->to = ReadManifest(fs::path(options->dir) / "version.json").resVer;
      std::optional<Runtime::VersionInfoObj> remote;
      if (!options->manifest.empty()) remote = ReadManifest(options->manifest);
      // The remote manifest gets the pack's entry; the new version.json is the pack's own content.
      std::vector<fs::path> leaveOut;
      if (remote && !IsNewManifest(options->dir, options->manifest)) leaveOut.push_back(options->manifest);
      auto pack = BuildPack(options->dir, from, options->to, options->outDir, leaveOut);
      if (remote) {
        PutPackEntry(*remote, pack);
        engine::WriteFileAtomically(options->manifest, remote->ToJsonText() + "\n");
      }
      std::cout << pack.ToJson().dump() << std::endl;
    });
  });
}

}  // namespace app
