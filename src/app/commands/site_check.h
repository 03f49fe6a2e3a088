#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/BuildSettings.h"
#include "upgrade/VersionInfoObj.h"

namespace app {

// One thing wrong with a site, and the file it is in.
struct SiteProblem {
  std::string file;  // relative to the site (or the app directory's own path)
  std::string what;
};

// The findings of a site check, each naming its file relative to the site's folder.
class SiteReport {
 public:
  explicit SiteReport(std::filesystem::path site) : site_(std::move(site)) {}
  void Add(const std::filesystem::path& file, std::string what);
  // What is not a problem but worth saying (what the app's boot will do).
  void Note(std::string text) { notes_.push_back(std::move(text)); }
  const std::vector<SiteProblem>& problems() const { return problems_; }
  const std::vector<std::string>& notes() const { return notes_; }
  const std::filesystem::path& site() const { return site_; }

 private:
  std::filesystem::path site_;
  std::vector<SiteProblem> problems_;
  std::vector<std::string> notes_;
};

// The app a site serves, as `--app DIR` gives it: what its configuration asks the site for.
struct CheckedApp {
  std::filesystem::path dir;
  std::string appid;
  int build = 0;
  Runtime::VersionInfoObj manifest;  // resources/version.json
  Runtime::BuildSettings settings;
};

// Reads DIR/resources' appconfig.json (its current configuration), version.json and
// build-settings.json; a file that cannot be read is reported (named by its own path) and leaves
// its part empty. Absent when the configuration cannot be read.
std::optional<CheckedApp> ReadCheckedApp(const std::filesystem::path& dir, SiteReport& report);

// The platform folders of the site (Packs/Upgrade/NAME, Packs/Lang/NAME), "Android" when none.
std::vector<std::string> SitePlatforms(const std::filesystem::path& site);

// The site's remote document ("version"), when it reads as JSON; nothing is reported.
std::optional<nlohmann::json> ReadSiteDocument(const std::filesystem::path& site);

// A file's bytes, or nothing after reporting why it cannot be read.
std::optional<std::string> ReadSiteFile(SiteReport& report, const std::filesystem::path& file);

// A file's JSON, or nothing after reporting why it cannot be read or parsed.
std::optional<nlohmann::json> ReadSiteJson(SiteReport& report, const std::filesystem::path& file);

// The lower-case name that keys a platform's members of the remote document ("android").
std::string PlatformKey(const std::string& platform);

// A language table (`where` names it within `file`): each entry as the boot reads it, and each
// catalogue and bundle it names present under `root` (ROOT/CODE/FILE) and readable.
void CheckLanguageTable(SiteReport& report, const std::filesystem::path& file, const std::string& where,
                        const nlohmann::json& table, const std::filesystem::path& root);

// The checks, each adding what it finds to the report.
void CheckRemoteDocument(SiteReport& report, const std::vector<std::string>& platforms,
                         const std::optional<CheckedApp>& app);
void CheckUpgradeManifests(SiteReport& report, const std::vector<std::string>& platforms,
                           const std::optional<CheckedApp>& app);
void CheckLanguagePacks(SiteReport& report, const std::vector<std::string>& platforms);
// Every bundle of the site, of its upgrade packs and (with the app) of the app's shipped files:
// each must read as a bundle named as its file, each manifest bundle's table must name bundles
// that exist, and with the app every script must decode (and verify, when the app requires
// signed scripts) under the app's settings.
void CheckBundles(SiteReport& report, const std::vector<std::string>& platforms,
                  const std::optional<CheckedApp>& app);

// Every check of a site: the problems found (none when all is well) and the notes.
SiteReport CheckSite(const std::filesystem::path& site, const std::optional<std::filesystem::path>& appDir);

}  // namespace app
