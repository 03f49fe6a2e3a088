#include <nlohmann/json.hpp>

#include "app/commands/input_file.h"
#include "app/commands/site_check.h"
#include "engine/bundle_content.h"
#include "localization/LanguageTable.h"
#include "localization/MoFile.h"

namespace app {
namespace fs = std::filesystem;

namespace {

using nlohmann::json;

// A catalogue as the language manager loads it.
void CheckCatalogue(SiteReport& report, const fs::path& file) {
  if (auto problem = InputFileProblem(file.string())) {
    report.Add(file, "missing or unreadable: " + *problem);
    return;
  }
  try {
    if (!Runtime::MoFile::Load(file.string())) report.Add(file, "not a .mo catalogue");
  } catch (const std::exception& e) {
    report.Add(file, std::string("a broken .mo catalogue: ") + e.what());
  }
}

void CheckLanguageBundle(SiteReport& report, const fs::path& file) {
  auto bytes = ReadSiteFile(report, file);
  if (!bytes) return;
  try {
    engine::BundleContent::Read(std::move(*bytes), file.filename().string());
  } catch (const std::exception& e) {
    report.Add(file, e.what());
  }
}

}  // namespace

void CheckLanguageTable(SiteReport& report, const fs::path& file, const std::string& where, const json& table,
                        const fs::path& root) {
  if (!table.is_object()) {
    report.Add(file, where + " is not an object");
    return;
  }
  std::optional<Runtime::LanguageTable> reader;
  try {
    reader = Runtime::LanguageTable::FromTableText(table.dump());
  } catch (const Runtime::LanguageTableError& e) {
    report.Add(file, where + ": " + e.what());
    return;
  }
  for (const auto& [code, entry] : table.items()) {
    std::optional<Runtime::LanguagePack> pack;
    try {
      pack = reader->Find(code);
    } catch (const Runtime::LanguageTableError& e) {
      report.Add(file, where + ": " + e.what());
      continue;
    }
    if (!pack) continue;
    CheckCatalogue(report, root / code / pack->mo);
    if (!pack->ab.empty()) CheckLanguageBundle(report, root / code / pack->ab);
  }
}

void CheckLanguagePacks(SiteReport& report, const std::vector<std::string>& platforms) {
  const auto lang = report.site() / "Packs/Lang";
  // Every language the table does not offer falls back to it.
  CheckCatalogue(report, lang / "default.mo");
  for (const auto& platform : platforms) {
    const auto file = lang / platform / "lang_list.json";
    std::error_code ec;
    // The remote document's table serves instead, when it has one (checked with the document).
    if (!fs::exists(file, ec)) {
      const auto document = ReadSiteDocument(report.site());
      const auto key = PlatformKey(platform);
      if (!document || !document->contains("langs") || !(*document)["langs"].contains(key))
        report.Add(file, "missing, and the remote document has no language table for \"" + key + "\"");
      continue;
    }
    const auto list = ReadSiteJson(report, file);
    if (!list) continue;
    if (!list->is_object() || !list->contains("langs")) {
      report.Add(file, "has no \"langs\" table");
      continue;
    }
    CheckLanguageTable(report, file, "\"langs\"", (*list)["langs"], lang / platform);
  }
}

}  // namespace app
