#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace Runtime {

// A language table that breaks its format: not JSON, not an object, an entry without "mo" or "ab",
// a value that is not a string, or a file name that is not a bare file name or is one of the
// runtime's own.
class LanguageTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One language's pack: the catalogue's file name and the bundle's (empty when it has none).
struct LanguagePack {
  std::string mo;
  std::string ab;
};

// The languages offered, by code: {"th": {"mo": "th.mo", "ab": "lang_th.unity3d"}, ...}.
// The names come from the network and become file names in the persistent root, so they must
// be bare file names.
class LanguageTable {
 public:
  // The table itself, as the remote configuration or the scripts give it.
  static LanguageTable FromTableText(const std::string& text);
  // The server's "lang_list.json": the table is its value "langs".
  static LanguageTable FromListText(const std::string& text);

  // The pack of `language`, absent when the table has no entry for it. Throws LanguageTableError
  // when that entry breaks the format.
  std::optional<LanguagePack> Find(const std::string& language) const;

 private:
  explicit LanguageTable(nlohmann::json table);
  nlohmann::json table_;
};

}  // namespace Runtime
