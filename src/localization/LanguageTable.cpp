#include "localization/LanguageTable.h"

#include "engine/json_parse.h"
#include "localization/BareFileName.h"

namespace Runtime {
namespace {

nlohmann::json ParseObject(const std::string& text, const char* what) {
  nlohmann::json parsed = engine::ParseJsonOrDiscarded(text);
  if (parsed.is_discarded()) throw LanguageTableError(std::string(what) + " is not JSON");
  if (!parsed.is_object()) throw LanguageTableError(std::string(what) + " is not a JSON object");
  return parsed;
}

std::string FileName(const nlohmann::json& entry, const std::string& language, const char* key) {
  auto field = entry.find(key);
  if (field == entry.end())
    throw LanguageTableError("language table entry \"" + language + "\" has no \"" + key + "\"");
  if (!field->is_string())
    throw LanguageTableError("language table entry \"" + language + "\": \"" + key + "\" is not a string");
  return field->get<std::string>();
}

void CheckBare(const std::string& name, const std::string& language, const char* key) {
  if (IsBareFileName(name)) return;
  const char* why = IsRuntimeFileName(name) ? "\" is a name the runtime keeps for its own files: "
                                            : "\" is not a bare file name: ";
  throw LanguageTableError("language table entry \"" + language + "\": \"" + key + why + name);
}

}  // namespace

LanguageTable::LanguageTable(nlohmann::json table) : table_(std::move(table)) {}

LanguageTable LanguageTable::FromTableText(const std::string& text) {
  return LanguageTable(ParseObject(text, "language table"));
}

LanguageTable LanguageTable::FromListText(const std::string& text) {
  auto list = ParseObject(text, "language list");
  auto langs = list.find("langs");
  if (langs == list.end() || !langs->is_object())
    throw LanguageTableError("language list has no \"langs\" object");
  return LanguageTable(std::move(*langs));
}

std::optional<LanguagePack> LanguageTable::Find(const std::string& language) const {
  auto entry = table_.find(language);
  if (entry == table_.end()) return std::nullopt;
  if (!entry->is_object())
    throw LanguageTableError("language table entry \"" + language + "\" is not an object");
  LanguagePack pack{FileName(*entry, language, "mo"), FileName(*entry, language, "ab")};
  CheckBare(pack.mo, language, "mo");
  if (!pack.ab.empty()) CheckBare(pack.ab, language, "ab");
  return pack;
}

}  // namespace Runtime
