#include <fmt/format.h>

#include "app/commands/input_file.h"
#include "app/commands/site_check.h"
#include "download/Crc.h"
#include "engine/zip_source.h"
#include "localization/BareFileName.h"
#include "upgrade/VersionNumber.h"

namespace app {
namespace fs = std::filesystem;

namespace {

bool IsPack(const std::string& name) { return name.ends_with(".zip"); }

// A pack as the install takes it: its top-level files copied, its version.json the new manifest.
void CheckPackContent(SiteReport& report, const fs::path& pack, const std::string& resVer) {
  auto bytes = ReadSiteFile(report, pack);
  if (!bytes) return;
  try {
    const engine::ZipSource zip(std::move(*bytes), pack.filename().string());
    for (const auto& name : zip.Names())
      if (name.find('/') != std::string::npos)
        report.Add(pack, name + " lies in a folder: the install copies only top-level files");
    const auto manifest = zip.Read("version.json");
    if (!manifest) {
      report.Add(pack, "carries no version.json: every boot would offer the same update again");
      return;
    }
    const auto carried = Runtime::VersionInfoObj::Parse(*manifest).resVer;
    if (carried != resVer)
      report.Add(pack, "its version.json is for resource version \"" + carried + "\", not " + resVer +
                           ": every boot would offer the update again");
  } catch (const std::exception& e) {
    report.Add(pack, e.what());
  }
}

// One listed file present beside the manifest: its CRC and size as the download checks them.
void CheckListedFile(SiteReport& report, const fs::path& file, const Runtime::AssetObj& asset) {
  try {
    const auto check = Runtime::Crc::CheckFile(file.string());
    if (asset.crc != 0 && check.crc != asset.crc)
      report.Add(file, fmt::format("CRC {} but the manifest says {}: the download fails its check", check.crc,
                                   asset.crc));
    if (static_cast<std::int64_t>(check.size) != asset.size)
      report.Add(file, fmt::format("{} bytes but the manifest says {}", check.size, asset.size));
  } catch (const std::exception& e) {
    report.Add(file, e.what());
  }
}

// What the app's next boot does with the remote manifest, as its version and the thresholds
// decide; empty when it is up to date.
std::string BootNote(const Runtime::VersionInfoObj& remote, const std::string& local,
                     const std::string& pack) {
  using Runtime::VersionNumber;
  const std::string app = "the app (resource version " + local + ")";
  if (!(VersionNumber(remote.resVer) > VersionNumber(local))) return app + " is up to date";
  if (VersionNumber(remote.lowestResVer) > VersionNumber(local))
    return app + " is below lowestResVer " + remote.lowestResVer +
           ": its boot sends the user to the store page and quits";
  if (VersionNumber(remote.sentientResVer) > VersionNumber(local))
    return app + " is below sentientResVer " + remote.sentientResVer +
           ": its boot asks the user, then installs " + pack;
  return app + " installs " + pack + " at its next boot, without asking";
}

// A boot that sends the user to the store opens the app entry's "store_url".
void CheckStorePage(SiteReport& report, const CheckedApp& app) {
  const auto document = ReadSiteDocument(report.site());
  if (!document || !document->contains("apps") || !(*document)["apps"].is_object()) return;
  const auto& apps = (*document)["apps"];
  if (!apps.contains(app.appid) || !apps[app.appid].is_object() || !apps[app.appid].contains("store_url"))
    report.Add(report.site() / "version",
               "\"apps\"/\"" + app.appid + "\" has no \"store_url\" for the store page its boot opens");
}

// The pack the app asks for, when the manifest offers it a newer version it can update to.
void CheckAppPack(SiteReport& report, const fs::path& manifestFile, const Runtime::VersionInfoObj& remote,
                  const CheckedApp& app) {
  const auto& local = app.manifest.resVer;
  const auto name = local + "_" + remote.resVer + ".zip";
  report.Note(manifestFile.parent_path().filename().string() + ": " + BootNote(remote, local, name));
  if (!(Runtime::VersionNumber(remote.resVer) > Runtime::VersionNumber(local))) return;
  if (Runtime::VersionNumber(remote.lowestResVer) > Runtime::VersionNumber(local)) {
    CheckStorePage(report, app);
    return;
  }
  bool listed = false;
  for (const auto& asset : remote.assets) listed = listed || asset.name == name;
  if (!listed)
    report.Add(manifestFile, "does not list " + name + ", the pack the app (resource version " + local +
                                 ") asks for: it is fetched without a CRC");
  std::error_code ec;
  if (!fs::exists(manifestFile.parent_path() / name, ec))
    report.Add(manifestFile.parent_path() / name,
               "missing: the app (resource version " + local + ") asks for it");
}

void CheckPlatform(SiteReport& report, const std::string& platform, const std::optional<CheckedApp>& app) {
  const auto dir = report.site() / "Packs/Upgrade" / platform;
  const auto file = dir / "version.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    const auto document = ReadSiteDocument(report.site());
    if (!document || !document->contains("version"))
      report.Add(file, "missing, and the remote document has no \"version\" to serve instead");
    return;
  }
  auto text = ReadSiteFile(report, file);
  if (!text) return;
  Runtime::VersionInfoObj manifest;
  try {
    manifest = Runtime::VersionInfoObj::Parse(*text);
  } catch (const std::invalid_argument& e) {
    report.Add(file, e.what());
    return;
  }
  for (const auto& asset : manifest.assets) {
    if (!Runtime::IsBareFileName(asset.name)) {
      report.Add(file, "lists \"" + asset.name + "\", which is not a bare file name");
      continue;
    }
    const auto listed = dir / asset.name;
    if (fs::exists(listed, ec)) {
      CheckListedFile(report, listed, asset);
      if (IsPack(asset.name)) CheckPackContent(report, listed, manifest.resVer);
    } else if (IsPack(asset.name)) {
      report.Add(listed, "listed in version.json but missing");
    }
  }
  if (app) CheckAppPack(report, file, manifest, *app);
}

}  // namespace

void CheckUpgradeManifests(SiteReport& report, const std::vector<std::string>& platforms,
                           const std::optional<CheckedApp>& app) {
  for (const auto& platform : platforms) {
    std::error_code ec;
    if (fs::is_directory(report.site() / "Packs/Upgrade" / platform, ec) || app)
      CheckPlatform(report, platform, app);
  }
}

}  // namespace app
