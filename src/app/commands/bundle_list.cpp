#include <ostream>

#include "app/commands/bundle_tools.h"
#include "app/commands/input_file.h"
#include "engine/asset_decode.h"
#include "engine/bundle_content.h"

namespace app {
namespace {

void ListDependencies(const std::string& path, const engine::BundleEntry& entry, std::ostream& out) {
  auto table = std::get<engine::DependencyTable>(engine::DecodeAsset(entry.kind, entry.bytes));
  out << "dependencies in " << path << ":\n";
  for (const auto& [bundle, deps] : table) {
    out << "  " << bundle << ":";
    for (std::size_t i = 0; i < deps.size(); ++i) out << (i ? ", " : " ") << deps[i];
    out << "\n";
  }
}

}  // namespace

void ListBundle(const std::string& file, std::ostream& out) {
  auto content = engine::BundleContent::Read(ReadInputFile(file), file);
  out << "bundle " << content.name() << "\n";
  for (const auto& [path, entry] : content.entries())
    out << path << "\t" << engine::AssetKindName(entry.kind) << "\t" << entry.bytes->size() << "\n";
  for (const auto& [path, entry] : content.entries())
    if (entry.kind == engine::AssetKind::Manifest) ListDependencies(path, entry, out);
}

}  // namespace app
