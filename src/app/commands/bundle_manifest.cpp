#include <algorithm>
#include <set>
#include <stdexcept>

#include "app/commands/bundle_tools.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/atomic_file.h"
#include "engine/bundle_writer.h"
#include "engine/zip_entry_time.h"
#include "engine/dependency_table.h"

namespace app {
namespace {

// "NAME=DEP,DEP": the name and its direct dependencies, empty parts left out.
std::pair<std::string, std::vector<std::string>> ParseSpec(const std::string& spec) {
  auto equals = spec.find('=');
  std::string name = spec.substr(0, equals);
  std::vector<std::string> deps;
  if (equals != std::string::npos) {
    std::string list = spec.substr(equals + 1);
    for (std::size_t start = 0; start <= list.size();) {
      auto comma = std::min(list.find(',', start), list.size());
      if (comma > start) deps.push_back(list.substr(start, comma - start));
      start = comma + 1;
    }
  }
  CheckBundleFileName(name);
  for (const auto& dep : deps) CheckBundleFileName(dep);
  return {name, deps};
}

engine::DependencyTable TableOf(const std::vector<std::string>& specs) {
  engine::DependencyTable table;
  std::set<std::string> given;
  for (const auto& spec : specs) {
    auto [name, deps] = ParseSpec(spec);
    if (!given.insert(name).second) throw std::runtime_error(name + " is given twice");
    for (const auto& dep : deps) table.try_emplace(dep);
    table[name] = std::move(deps);
  }
  return table;
}

}  // namespace

void WriteManifestBundle(const std::vector<std::string>& specs, const std::filesystem::path& output) {
  const auto name = output.filename().string();
  CheckBundleFileName(name);
  auto table = TableOf(specs);
  try {
    engine::CheckNoDependencyCycle(table);
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(e.what());
  }
  engine::BundleWriter writer(name);
  writer.Add(std::string(engine::AssetBundleManifest::kAssetName), engine::AssetKind::Manifest,
             engine::DependencyTableJson(table));
  engine::WriteFileAtomically(output, writer.Write(engine::ReproducibleEntryTime()));
}

}  // namespace app
