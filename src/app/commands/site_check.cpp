/*
 * Gathers what is wrong with a site, and optionally with the app it serves, into one SiteReport.
 * CheckSite reads the app first, finds the platform folders, and passes both to the separate
 * checks, which add their findings to the same report. The reading helpers report a failure and
 * return nothing, so a caller can skip the part concerned and carry on.
 */
#include "app/commands/site_check.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "app/commands/input_file.h"
#include "boot/AppConfiguration.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// The app's file `name` under resources/, reported when it cannot be read.
std::optional<std::string> AppResource(const fs::path& dir, const std::string& name, SiteReport& report) {
  return ReadSiteFile(report, dir / "resources" / name);
}

}  // namespace

void SiteReport::Add(const fs::path& file, std::string what) {
  // Purely lexical, so it works for files that do not exist. For the site "/srv/site",
  // "/srv/site/Packs/a.zip" becomes "Packs/a.zip", while "/srv/app/x" gives "../app/x" and is
  // therefore named by its own path. The result is empty when one path is absolute and the other
  // relative.
  auto relative = file.lexically_relative(site_);
  // The site itself is named as given: "." would say nothing.
  const bool inside = !relative.empty() && relative != "." && *relative.begin() != "..";
  SiteProblem problem{inside ? relative.generic_string() : file.string(), std::move(what)};
  // Two checks may meet the same file (a catalogue named by two tables): it is said once.
  for (const auto& known : problems_)
    if (known.file == problem.file && known.what == problem.what) return;
  problems_.push_back(std::move(problem));
}

std::optional<CheckedApp> ReadCheckedApp(const fs::path& dir, SiteReport& report) {
  auto configText = AppResource(dir, "appconfig.json", report);
  // Without a configuration there is no app id or build to check against, so reading stops here; a
  // bad manifest or settings file below only leaves its default value.
  if (!configText) return std::nullopt;
  CheckedApp app;
  app.dir = dir;
  try {
    Runtime::AppConfiguration config;
    config.LoadFromText(*configText);
    app.appid = config.Current().AppID();
    app.build = config.Current().BuildID();
  } catch (const std::exception& e) {
    report.Add(dir / "resources/appconfig.json", e.what());
    return std::nullopt;
  }
  if (auto text = AppResource(dir, "version.json", report)) {
    try {
      app.manifest = Runtime::VersionInfoObj::Parse(*text);
    } catch (const std::invalid_argument& e) {
      report.Add(dir / "resources/version.json", e.what());
    }
  }
  const auto settings = dir / "resources" / Runtime::BuildSettings::kFileName;
  // The settings file is optional. AppResource would report a missing one as a problem, so its
  // existence is tested first.
  if (fs::exists(settings)) {
    if (auto text = AppResource(dir, Runtime::BuildSettings::kFileName, report)) {
      try {
        app.settings = Runtime::BuildSettings::FromText(*text);
      } catch (const std::exception& e) {
        report.Add(settings, e.what());
      }
    }
  }
  return app;
}

std::optional<nlohmann::json> ReadSiteDocument(const fs::path& site) {
  const auto file = site / "version";
  // Missing, unreadable and malformed documents all look the same to the caller; ReadSiteJson is
  // the variant that reports the reason.
  if (InputFileProblem(file.string())) return std::nullopt;
  try {
    return nlohmann::json::parse(ReadInputFile(file.string()));
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> ReadSiteFile(SiteReport& report, const fs::path& file) {
  if (auto problem = InputFileProblem(file.string())) {
    report.Add(file, "cannot read: " + *problem);
    return std::nullopt;
  }
  return ReadInputFile(file.string());
}

std::optional<nlohmann::json> ReadSiteJson(SiteReport& report, const fs::path& file) {
  auto text = ReadSiteFile(report, file);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    report.Add(file, std::string("not JSON: ") + e.what());
    return std::nullopt;
  }
}

std::string PlatformKey(const std::string& platform) {
  std::string key = platform;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

std::vector<std::string> SitePlatforms(const fs::path& site) {
  // The set merges a platform found in both folders into one name and gives a sorted order.
  std::set<std::string> names;
  for (const auto* folder : {"Packs/Upgrade", "Packs/Lang"}) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields an empty range, so a site may
    // lack either one.
    for (const auto& entry : fs::directory_iterator(site / folder, ec))
      if (entry.is_directory()) names.insert(entry.path().filename().string());
  }
  if (names.empty()) return {"Android"};
  return {names.begin(), names.end()};
}

SiteReport CheckSite(const fs::path& site, const std::optional<fs::path>& appDir) {
  SiteReport report(site);
  std::error_code ec;
  if (!fs::is_directory(site, ec)) {
    // The other checks would only repeat this for every file they look for.
    report.Add(site, "no such directory");
    return report;
  }
  std::optional<CheckedApp> app;
  // If the app cannot be read, `app` stays empty with the reason already reported, and the site is
  // still checked on its own.
  if (appDir) app = ReadCheckedApp(*appDir, report);
  const auto platforms = SitePlatforms(site);
  CheckRemoteDocument(report, platforms, app);
  CheckUpgradeManifests(report, platforms, app);
  CheckLanguagePacks(report, platforms);
  CheckBundles(report, platforms, app);
  return report;
}

}  // namespace app
