// The JSON the boot downloads, read as the boot reads it: a version manifest (parsed, written back
// as version.json, compared with the installed one), the remote configuration document (checked
// as a whole, then read, its language table too) and the language list.
#include <cstdlib>
#include <exception>

#include "engine/json_parse.h"
#include "fuzz_input.h"
#include "localization/LanguageTable.h"
#include "upgrade/AssetDiff.h"
#include "upgrade/RemoteConfigShape.h"
#include "upgrade/RemoteConfigValues.h"
#include "upgrade/VersionInfoObj.h"
#include "upgrade/VersionNumber.h"

namespace {

// The demo app's identity, as its appconfig.json gives it.
constexpr const char* kAppId = "1001";
constexpr int kBuildId = 1;
constexpr const char* kPlatform = "android";

const Runtime::VersionInfoObj& Installed() {
  static const auto installed = Runtime::VersionInfoObj::Parse(R"({
    "appVer": "1.0.0", "resVer": "1.0.0", "lowestResVer": "1.0.0", "sentientResVer": "1.0.0",
    "assets": [{"name": "lua_scripts.unity3d", "crc": 1234, "size": 26382},
               {"name": "1.0.0_1.0.1.zip", "crc": 0, "size": 1}]})");
  return installed;
}

void ReadManifest(const std::string& text) {
  Runtime::VersionInfoObj manifest;
  try {
    manifest = Runtime::VersionInfoObj::Parse(text);
  } catch (const std::exception&) {
    return;
  }
  // The app saves a downloaded manifest as its own version.json and reads it at the next boot.
  if (Runtime::VersionInfoObj::Parse(manifest.ToJsonText()) != manifest) std::abort();
  (void)Runtime::DifferenceOf(Installed(), manifest);
  for (const auto* version : {&manifest.resVer, &manifest.lowestResVer, &manifest.sentientResVer})
    (void)(Runtime::VersionNumber(*version) < Runtime::VersionNumber(Installed().resVer));
}

void FindLanguages(const Runtime::LanguageTable& table) {
  for (const char* language : {"en", "th", "zh_CN", ""}) {
    try {
      (void)table.Find(language);
    } catch (const std::exception&) {
    }
  }
}

void ReadLanguageList(const std::string& text) {
  try {
    FindLanguages(Runtime::LanguageTable::FromListText(text));
  } catch (const std::exception&) {
  }
}

void ReadRemoteDocument(const std::string& text) {
  const auto document = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (document.is_discarded() || !Runtime::RemoteConfigProblem(document, kAppId, kBuildId, kPlatform).empty())
    return;
  try {
    auto values = Runtime::ReadRemoteValues(document, kAppId, kBuildId, kPlatform);
    if (values.languageInfo) FindLanguages(Runtime::LanguageTable::FromTableText(*values.languageInfo));
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  ReadManifest(text);
  ReadRemoteDocument(text);
  ReadLanguageList(text);
  return 0;
}
