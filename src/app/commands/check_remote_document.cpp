#include <nlohmann/json.hpp>

#include "app/commands/input_file.h"
#include "app/commands/remote_document.h"
#include "app/commands/site_check.h"

namespace app {
namespace fs = std::filesystem;

namespace {

using nlohmann::json;

// The document's manifest for a platform against the one served beside the packs.
void CheckVersionMember(SiteReport& report, const fs::path& file, const json& member,
                        const std::string& platform) {
  const std::string where = "\"version\"/\"" + PlatformKey(platform) + "\"";
  Runtime::VersionInfoObj manifest;
  try {
    manifest = Runtime::VersionInfoObj::FromJson(member);
  } catch (const std::invalid_argument& e) {
    report.Add(file, where + ": " + e.what());
    return;
  }
  const auto served = report.site() / "Packs/Upgrade" / platform / "version.json";
  std::error_code ec;
  if (!fs::exists(served, ec)) return;
  try {
    if (Runtime::VersionInfoObj::Parse(ReadInputFile(served.string())) != manifest)
      report.Add(file, where + " differs from Packs/Upgrade/" + platform +
                           "/version.json; the boot takes the document's");
  } catch (const std::exception&) {
    // The manifest check names what is wrong with the served one.
  }
}

}  // namespace

void CheckRemoteDocument(SiteReport& report, const std::vector<std::string>& platforms,
                         const std::optional<CheckedApp>& app) {
  const auto file = report.site() / "version";
  const auto read = ReadSiteJson(report, file);
  if (!read) return;
  const auto& document = *read;
  std::vector<std::string> keys;
  for (const auto& platform : platforms) keys.push_back(PlatformKey(platform));
  const auto problems = app ? RemoteDocumentProblems(document, keys, app->appid, app->build)
                            : RemoteDocumentProblems(document, keys);
  for (const auto& problem : problems) report.Add(file, problem);
  if (!problems.empty()) return;
  for (const auto& platform : platforms) {
    const auto key = PlatformKey(platform);
    if (document.contains("version")) CheckVersionMember(report, file, document["version"][key], platform);
    if (document.contains("langs"))
      CheckLanguageTable(report, file, "\"langs\"/\"" + key + "\"", document["langs"][key],
                         report.site() / "Packs/Lang" / platform);
  }
}

}  // namespace app
