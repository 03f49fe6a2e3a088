#include <set>

#include "app/commands/input_file.h"
#include "app/commands/site_check.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/bundle_content.h"
#include "engine/dependency_table.h"
#include "engine/zip_source.h"
#include "localization/Utf8Text.h"
#include "lua/host/CryptUtil.h"
#include "lua/host/SignatureTool.h"

namespace app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBundleExt = ".unity3d";

// One bundle file: on its own (`entry` empty) or inside an upgrade pack.
struct BundleFile {
  fs::path file;
  std::string entry;
  std::string bytes;
  std::string name() const { return entry.empty() ? file.filename().string() : entry; }
};

void Report(SiteReport& report, const BundleFile& bundle, const std::string& what) {
  report.Add(bundle.file, bundle.entry.empty() ? what : bundle.entry + ": " + what);
}

void AddLoose(SiteReport& report, const fs::path& dir, std::vector<BundleFile>& bundles) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const auto name = entry.path().filename().string();
    if (!name.ends_with(kBundleExt)) continue;
    if (auto bytes = ReadSiteFile(report, entry.path()))
      bundles.push_back({entry.path(), "", std::move(*bytes)});
  }
}

// The bundles an upgrade pack installs (its top-level ones); a pack that does not open is the
// manifest check's to name.
void AddPacked(const fs::path& dir, std::vector<BundleFile>& bundles) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.path().filename().string().ends_with(".zip")) continue;
    try {
      const engine::ZipSource zip(ReadInputFile(entry.path().string()), entry.path().filename().string());
      for (const auto& name : zip.Names())
        if (name.ends_with(kBundleExt) && name.find('/') == std::string::npos)
          bundles.push_back({entry.path(), name, zip.Read(name).value_or("")});
    } catch (const std::exception&) {
    }
  }
}

// Every script entry decodes (and verifies, when the app requires it) under the app's settings.
// Why one stored script does not read under the app's settings, if it does not.
std::optional<std::string> ScriptProblem(Runtime::ByteView stored, const CheckedApp& app,
                                         std::optional<Runtime::SignatureTool>& verifier) {
  try {
    std::optional<Runtime::ScriptBytes> script;
    if (app.settings.requireSignedScripts) {
      if (!verifier) verifier.emplace(app.settings.scriptPublicKey);
      script = Runtime::CryptUtil::LuaToBytes(stored, *verifier, app.settings);
    } else {
      script = Runtime::CryptUtil::DeCryptToBytes(stored, app.settings);
    }
    // Another key now and then passes the padding check; what it gives is not text.
    if (script && !Runtime::IsWellFormedUtf8(Runtime::TextOf(*script))) return "the result is not UTF-8 text";
  } catch (const std::exception& e) {
    return e.what();
  }
  return std::nullopt;
}

// Every script entry decodes (and verifies, when the app requires it) under the app's settings.
// The first failure of a bundle is named and the others counted: one wrong key fails them all.
void CheckScripts(SiteReport& report, const BundleFile& bundle, const engine::BundleContent& content,
                  const CheckedApp& app) {
  const bool scriptBundle = bundle.name() == "lua_scripts.unity3d";
  std::optional<Runtime::SignatureTool> verifier;
  std::string first;
  std::size_t failed = 0;
  for (const auto& [path, entry] : content.entries()) {
    if (!scriptBundle && !path.ends_with(".bytes")) continue;
    auto problem = ScriptProblem(Runtime::ViewOf(*entry.bytes), app, verifier);
    if (problem && failed++ == 0) first = path + ": " + *problem;
  }
  if (failed == 0) return;
  Report(report, bundle,
         std::string(app.settings.requireSignedScripts ? "scripts that do not verify and decode"
                                                       : "scripts that do not decode") +
             " with the app's build settings: " + first +
             (failed > 1 ? " (and " + std::to_string(failed - 1) + " more)" : ""));
}

// A manifest bundle's table names bundles that exist.
void CheckManifest(SiteReport& report, const BundleFile& bundle, const engine::BundleContent& content,
                   const std::set<std::string>& known) {
  const auto found = content.Find(engine::AssetBundleManifest::kAssetName);
  if (found.empty()) {
    Report(report, bundle, "has no asset \"AssetBundleManifest\"");
    return;
  }
  try {
    for (const auto& [name, deps] : engine::ParseDependencyTable(*found.front()->second.bytes)) {
      if (!known.contains(name)) Report(report, bundle, "names " + name + ", which no folder or pack holds");
      for (const auto& dep : deps)
        if (!known.contains(dep))
          Report(report, bundle, name + " depends on " + dep + ", which no folder or pack holds");
    }
  } catch (const std::exception& e) {
    Report(report, bundle, e.what());
  }
}

}  // namespace

void CheckBundles(SiteReport& report, const std::vector<std::string>& platforms,
                  const std::optional<CheckedApp>& app) {
  std::vector<BundleFile> bundles;
  for (const auto& platform : platforms) {
    const auto dir = report.site() / "Packs/Upgrade" / platform;
    AddLoose(report, dir, bundles);
    AddPacked(dir, bundles);
  }
  if (app) AddLoose(report, app->dir / "shipped", bundles);
  std::set<std::string> known;
  for (const auto& bundle : bundles) known.insert(bundle.name());
  std::set<std::string> manifests;
  for (const auto& platform : platforms) manifests.insert(platform + std::string(kBundleExt));
  for (const auto& bundle : bundles) {
    std::optional<engine::BundleContent> content;
    try {
      content = engine::BundleContent::Read(bundle.bytes, bundle.name());
    } catch (const std::exception& e) {
      Report(report, bundle, e.what());
      continue;
    }
    if (content->name() != bundle.name())
      Report(report, bundle,
             "is named \"" + content->name() + "\" inside: the loaders ask for it by its file name");
    if (manifests.contains(bundle.name())) CheckManifest(report, bundle, *content, known);
    if (app) CheckScripts(report, bundle, *content, *app);
  }
}

}  // namespace app
