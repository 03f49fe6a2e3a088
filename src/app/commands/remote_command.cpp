#include "app/commands/remote_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/cli_summaries.h"
#include "app/cli_validators.h"
#include "app/commands/content_dir.h"
#include "app/commands/input_file.h"
#include "app/commands/remote_document.h"
#include "engine/atomic_file.h"
#include "localization/LanguageTable.h"
#include "upgrade/VersionInfoObj.h"

namespace app {
namespace {

using nlohmann::ordered_json;

struct RemoteOptions {
  std::string file;
  RemoteParts parts;
  std::optional<std::string> isOpenUpgrade, isOpenSdk, isOpenSandbox, isOpenReport;
  std::string platform = "Android";
  std::string langsFile;
  std::string versionFile;
};

ordered_json ReadJson(const std::string& path) {
  try {
    return ordered_json::parse(ReadInputFile(path));
  } catch (const ordered_json::exception& e) {
    throw std::runtime_error(path + ": not JSON: " + e.what());
  }
}

// A language list ("lang_list.json", the table under "langs") or the table itself, every entry
// checked as the boot reads it.
ordered_json ReadLanguageTable(const std::string& path) {
  auto json = ReadJson(path);
  auto table = json.is_object() && json.contains("langs") ? json["langs"] : json;
  if (!table.is_object()) throw std::runtime_error(path + ": the language table is not an object");
  try {
    const auto reader = Runtime::LanguageTable::FromTableText(table.dump());
    for (const auto& [code, entry] : table.items()) reader.Find(code);
  } catch (const Runtime::LanguageTableError& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return table;
}

ordered_json ReadVersionManifest(const std::string& path) {
  auto json = ReadJson(path);
  try {
    const auto manifest = Runtime::VersionInfoObj::FromJson(nlohmann::json::parse(json.dump()));
    // Any object reads as a manifest, its members absent; one without a version is some other file.
    if (manifest.resVer.empty()) throw std::invalid_argument("has no \"resVer\": not a version manifest");
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return json;
}

std::optional<bool> Flag(const std::optional<std::string>& word) {
  if (!word) return std::nullopt;
  return *word == "true";
}

void Write(RemoteOptions& options) {
  auto& parts = options.parts;
  parts.platformKey = options.platform;
  std::transform(parts.platformKey.begin(), parts.platformKey.end(), parts.platformKey.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  parts.isOpenUpgrade = Flag(options.isOpenUpgrade);
  parts.isOpenSdk = Flag(options.isOpenSdk);
  parts.isOpenSandbox = Flag(options.isOpenSandbox);
  parts.isOpenReport = Flag(options.isOpenReport);
  if (!options.langsFile.empty()) parts.langs = ReadLanguageTable(options.langsFile);
  if (!options.versionFile.empty()) parts.version = ReadVersionManifest(options.versionFile);
  std::error_code ec;
  auto document = std::filesystem::exists(options.file, ec) ? ReadJson(options.file) : ordered_json::object();
  try {
    ApplyRemoteParts(document, parts);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(options.file + ": " + e.what());
  }
  const auto problems =
      parts.build ? RemoteDocumentProblems(nlohmann::json::parse(document.dump()), {parts.platformKey},
                                           parts.appid, *parts.build)
                  : RemoteDocumentProblems(nlohmann::json::parse(document.dump()), {parts.platformKey});
  if (!problems.empty()) throw std::runtime_error(options.file + " not written: " + problems.front());
  engine::WriteFileAtomically(options.file, document.dump(2) + "\n");
}

// An option whose absence leaves the part as the document has it.
template <class T>
CLI::Option* Optional(CLI::App* command, const std::string& name, std::optional<T>& part,
                      const std::string& what) {
  return command->add_option_function<T>(
      name, [&part](const T& value) { part = value; }, what);
}

void AddFlag(CLI::App* command, const std::string& key, std::optional<std::string>& word,
             const std::string& what) {
  Optional<std::string>(command, "--" + key, word, what + " (true or false)")
      ->check(CLI::IsMember({"true", "false"}));
}

}  // namespace

void AddRemoteCommand(CLI::App& root) {
  auto options = std::make_shared<RemoteOptions>();
  auto& parts = options->parts;
  auto* command = root.add_subcommand("remote", CommandSummary("remote"));
  command->add_option("FILE", options->file, "The document to write (created when missing)")->required();
  command->add_option("--appid", parts.appid, "App id: the app entry \"apps\"/APPID");
  Optional<int>(command, "--build", parts.build, "Build id: the build entry \"apps\"/APPID/BUILD");
  Optional<std::string>(command, "--store_url", parts.storeUrl,
                        "The app entry's store page, for a forced update");
  Optional<std::string>(command, "--facebook_url", parts.facebookUrl, "The app entry's Facebook page");
  Optional<std::string>(command, "--status", parts.status,
                        "The build entry's status word (production, development, ...): it picks the "
                        "\"servers\" entry");
  AddFlag(command, "is_open_upgrade", options->isOpenUpgrade, "The build entry's hot update switch");
  AddFlag(command, "is_open_sdk", options->isOpenSdk, "The build entry's SDK switch");
  AddFlag(command, "is_open_sandbox", options->isOpenSandbox, "The build entry's payment sandbox switch");
  AddFlag(command, "is_open_report", options->isOpenReport, "The build entry's boot report switch");
  command->add_option("--servers", parts.servers,
                      "Status word of the \"servers\" entry the next three set (default: --status, else "
                      "production)");
  Optional<std::string>(command, "--res_url", parts.resUrl, "The resource server's base address");
  Optional<std::string>(command, "--res_url_backup", parts.resUrlBackup,
                        "A second resource server, tried next");
  Optional<std::vector<std::string>>(command, "--login_hosts", parts.loginHosts, "The game's login hosts");
  command
      ->add_option("--platform", options->platform,
                   "Platform whose \"langs\" and \"version\" members the next two set (any case)")
      ->check(PlatformName())
      ->capture_default_str();
  command->add_option("--langs", options->langsFile,
                      "Language list (lang_list.json) or table: the member \"langs\"/PLATFORM");
  command->add_option("--version", options->versionFile,
                      "Remote manifest (version.json): the member \"version\"/PLATFORM, used by the boot "
                      "instead of fetching the manifest");
  command->callback([options] { RunTool("remote", [&] { Write(*options); }); });
}

}  // namespace app
