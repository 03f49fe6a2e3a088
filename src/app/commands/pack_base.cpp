#include "app/commands/pack_base.h"

#include <stdexcept>

#include "app/commands/content_dir.h"
#include "app/commands/manifest_command.h"
#include "app/commands/pack_command.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// The old version's files as they are, named by the version its own manifest gives.
Runtime::VersionInfoObj ManifestOfOldDir(const fs::path& dir) {
  const auto own = dir / "version.json";
  std::error_code ec;
  if (!fs::is_regular_file(own, ec))
    throw std::runtime_error(dir.string() +
                             " has no version.json to give its resource version; pass "
                             "the old manifest with --from instead");
  const auto old = ReadManifest(own);
  return ManifestOf(dir, {old.appVer, old.resVer, old.lowestResVer, old.sentientResVer});
}

PackBase FromManifest(Runtime::VersionInfoObj manifest, const std::string& source) {
  if (!IsPlainVersionText(manifest.resVer))
    throw std::runtime_error(source + ": the resource version \"" + manifest.resVer +
                             "\" is not a plain version text");
  auto resVer = manifest.resVer;
  return {std::move(resVer), std::move(manifest)};
}

}  // namespace

PackBase ReadPackBase(const std::string& from) {
  std::error_code ec;
  if (fs::is_directory(from, ec)) return FromManifest(ManifestOfOldDir(from), from);
  if (fs::exists(from, ec)) return FromManifest(ReadManifest(from), from);
  if (!IsPlainVersionText(from))
    throw std::runtime_error("--from " + from +
                             ": no such manifest or directory, and not a plain version text (letters, "
                             "digits, '.', '-', '_'; no \"..\")");
  return {from, std::nullopt};
}

}  // namespace app
