/*
 * Writes a complete starter app and the matching server tree, using the same building blocks as
 * the publishing commands. WriteStarter first makes the settings, since both versions' scripts are
 * encrypted with their key, then the shipped files and their manifest. From these it builds the
 * next version in a scratch folder, packs the difference into the site, and finally writes the
 * remote document that carries the finished manifest. The order matters, as each stage uses the
 * result of the one before.
 */
#include "app/commands/starter_site.h"

#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/commands/bundle_tools.h"
#include "app/commands/manifest_command.h"
#include "app/commands/pack_command.h"
#include "app/commands/remote_document.h"
#include "app/commands/script_command.h"
#include "app/commands/starter_texts.h"
#include "app/demo_content.h"
#include "app/embedded_demo.h"
#include "app/scratch_dir.h"
#include "boot/BuildSettings.h"
#include "engine/atomic_file.h"
#include "engine/bundle_writer.h"
#include "engine/zip_entry_time.h"

namespace app {
namespace fs = std::filesystem;

namespace {

using nlohmann::ordered_json;

constexpr const char* kPlatform = "Android";
constexpr const char* kFrom = "1.0.0";
constexpr const char* kTo = "1.0.1";
// The app id and build id go into both appconfig.json and the remote document, and must agree for
// the app to find its entries there.
constexpr const char* kAppId = "1";
constexpr int kBuildId = 1;

// ASCII letters and digits from the system's random source: the cipher key and IV are texts.
std::string RandomText(std::size_t length) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // Both bounds are inclusive, and sizeof counts the terminating zero: 62 characters make 63
  // bytes, so the last index is 61, the '9'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string text(length, '\0');
  for (auto& c : text) c = kLetters[pick(random)];
  return text;
}

void WriteJson(const fs::path& file, const ordered_json& json) {
  engine::WriteFileAtomically(file, json.dump(2) + "\n");
}

Runtime::BuildSettings WriteBuildSettings(const fs::path& resources) {
  // An AES-256 key is 32 bytes and an AES block, the size of a CBC IV, is 16; each random
  // character is one byte.
  ordered_json settings{{"report_host", ""},
                        {"report_pub_key", ""},
                        {"script_key", RandomText(32)},
                        {"script_iv", RandomText(16)}};
  WriteJson(resources / Runtime::BuildSettings::kFileName, settings);
  // Parsed back from the same JSON the file holds, so the scripts are encrypted under what a
  // reader of that file gets.
  return Runtime::BuildSettings::FromText(settings.dump());
}

void WriteAppConfig(const fs::path& resources, const std::string& url) {
  ordered_json config{{"name", "starter[development]"},
                      {"appid", kAppId},
                      {"build_id", kBuildId},
                      {"build_number", 1},
                      {"res_version", kFrom},
                      {"min_version", kFrom},
                      {"sentient_res_version", kFrom},
                      {"server_list", {url}},
                      {"upgrade_url_list", {url}},
                      {"is_open_upgrade", true},
                      {"use_remote_config", true},
                      {"res_load_mode", 2},
                      {"app_identifier", "com.example.starter"}};
  WriteJson(resources / "appconfig.json", ordered_json{{"select", 0}, {"configs", {config}}});
}

// The update dialogs' templates, the embedded demo's own.
void WriteDialogTemplates(const fs::path& resources) {
  for (const auto& [name, bytes] : EmbeddedFiles())
    if (name.starts_with("GameUpgrade/"))
      engine::WriteFileAtomically(resources / name, std::string_view(bytes.data(), bytes.size() - 1));
}

// The game's scripts of one resource version, protected, as "lua_scripts.unity3d" in `dir`.
void WriteScriptBundle(const fs::path& dir, const std::string& resVer,
                       const Runtime::BuildSettings& settings) {
  engine::BundleWriter writer("lua_scripts.unity3d");
  const std::string path = "Assets/Scripts/LuaScripts/main.lua.bytes";
  // The resource version is part of the script text, which makes this bundle differ between the
  // two versions.
  writer.Add(path, engine::AssetKindOfFile(path), ProtectedScript(StarterMainScript(resVer), settings));
  engine::WriteFileAtomically(dir / "lua_scripts.unity3d", writer.Write(engine::ReproducibleEntryTime()));
}

// One version's files: the script bundle and the bundle manifest naming it.
void WriteContent(const fs::path& dir, const std::string& resVer, const Runtime::BuildSettings& settings) {
  WriteScriptBundle(dir, resVer, settings);
  WriteManifestBundle({"lua_scripts.unity3d"}, dir / (std::string(kPlatform) + ".unity3d"));
}

// The language packs, the embedded demo's: their catalogues translate the boot's own texts.
ordered_json WriteLanguagePacks(const fs::path& site) {
  const std::string prefix = "server/Packs/Lang/";
  for (const auto& [name, bytes] : DemoContentFiles())
    if (name.starts_with(prefix))
      engine::WriteFileAtomically(site / "Packs/Lang" / name.substr(prefix.size()),
                                  std::string_view(bytes.data(), bytes.size() - 1));
  const auto& list = DemoContentFiles().at(prefix + kPlatform + "/lang_list.json");
  // Returns the table from the same file that was just written to the site, so the remote document
  // and lang_list.json offer the same languages.
  return ordered_json::parse(std::string(list.data(), list.size() - 1)).at("langs");
}

void CheckFree(const fs::path& dir) {
  std::error_code ec;
  // A missing or empty folder is accepted. If is_empty itself fails it returns false, so a folder
  // that cannot be listed is refused.
  if (fs::exists(dir, ec) && !fs::is_empty(dir, ec))
    throw std::runtime_error(dir.string() + " exists already and is not empty; nothing was written");
}

}  // namespace

void WriteStarter(const fs::path& dir, const std::string& url) {
  const auto app = dir / "app";
  const auto site = dir / "site";
  // Both folders are tested before the first write; otherwise a used "site" would be noticed only
  // after "app" had been filled.
  CheckFree(app);
  CheckFree(site);
  const auto resources = app / "resources";
  const auto settings = WriteBuildSettings(resources);
  WriteAppConfig(resources, url);
  WriteDialogTemplates(resources);
  WriteContent(app / "shipped", kFrom, settings);
  const auto shipped = ManifestOf(app / "shipped", {kFrom, kFrom, kFrom, kFrom});
  engine::WriteFileAtomically(resources / "version.json", shipped.ToJsonText() + "\n");
  engine::WriteFileAtomically(app / "README.txt", kStarterAppReadme);

  // The next version, made as a publisher makes one: its files and manifest, then the pack of
  // what changed since the shipped version; the bundle manifest is the same and stays out.
  ScratchDir work("cardshell-init");
  // These files are only the input of the pack and go no further than the scratch folder, so
  // `work` must outlive BuildPack.
  const auto next = work.path() / "next";
  WriteContent(next, kTo, settings);
  auto remote = ManifestOf(next, {kFrom, kTo, kFrom, kFrom});
  // Written after ManifestOf has looked at the folder, and before BuildPack, so that the pack can
  // carry the new version.json.
  engine::WriteFileAtomically(next / "version.json", remote.ToJsonText() + "\n");
  const auto upgrade = site / "Packs/Upgrade" / kPlatform;
  // The pack's entry can be made only once the pack exists. The version.json inside the pack was
  // written earlier and so lacks this entry, while the copy written to the site next has it.
  PutPackEntry(remote, BuildPack(next, PackBase{kFrom, shipped}, kTo, upgrade));
  engine::WriteFileAtomically(upgrade / "version.json", remote.ToJsonText() + "\n");

  RemoteParts parts;
  parts.appid = kAppId;
  parts.build = kBuildId;
  // `servers` is left unset, so the servers entry takes its name from this status.
  parts.status = "production";
  parts.isOpenUpgrade = true;
  parts.isOpenReport = false;  // no report service here
  parts.resUrl = url;
  parts.langs = WriteLanguagePacks(site);
  // Taken after PutPackEntry, so the document's manifest also names the upgrade pack.
  parts.version = remote.ToJson();
  // A default-constructed value would be null, and ApplyRemoteParts needs an object.
  auto document = ordered_json::object();
  ApplyRemoteParts(document, parts);
  WriteJson(site / "version", document);
  engine::WriteFileAtomically(site / "README.txt", kStarterSiteReadme);
}

}  // namespace app
