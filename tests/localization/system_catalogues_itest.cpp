// Every catalogue installed on this machine is read and compared with Python's gettext reading;
// those whose metadata has a line without a colon or a repeated header name must be refused with an
// exception instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "localization/MoFile.h"
#include "support/nginx.h"
#include "support/temp_dir.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> InstalledCatalogues() {
  std::vector<std::string> paths;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator("/usr/share/locale", error); it != fs::end(it); ++it)
    if (it->path().extension() == ".mo" && it->is_regular_file()) paths.push_back(it->path().string());
  return paths;
}

// Plural entries by their first original: the forms, split at their NUL separators.
std::map<std::string, std::vector<std::string>> PluralForms(const MoFile& mo) {
  std::map<std::string, std::vector<std::string>> forms;
  for (const auto& [original, translation] : mo.translations()) {
    auto nul = original.find('\0');
    if (nul == std::string::npos) continue;
    auto& list = forms[std::string(original.substr(0, nul))];
    for (std::size_t start = 0;;) {
      auto end = translation.find('\0', start);
      list.emplace_back(translation.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return forms;
}

void CompareWithGettext(const MoFile& mo, const nlohmann::json& reference) {
  std::size_t count = reference["count"];
  bool meta = reference["meta"];
  EXPECT_EQ(mo.translations().size() + (meta ? 1 : 0), count);
  EXPECT_EQ(mo.headers().empty(), !meta);
  for (const auto& [original, translation] : reference["plain"].items()) {
    auto found = mo.Find(original);
    ASSERT_TRUE(found) << original;
    EXPECT_EQ(*found, translation.get<std::string>()) << original;
  }
  auto forms = PluralForms(mo);
  EXPECT_EQ(forms.size(), reference["plural"].size());
  for (const auto& [original, expected] : reference["plural"].items())
    EXPECT_EQ(forms[original], expected.get<std::vector<std::string>>()) << original;
}

// Files gettext refuses were read entry by entry with struct instead.
void CompareWithRawEntries(const MoFile& mo, const nlohmann::json& reference) {
  std::size_t translations = 0;
  for (const auto& entry : reference["raw"]) {
    std::string original = entry[0], translation = entry[1];
    if (original.empty() && !translation.empty()) continue;
    ++translations;
    EXPECT_EQ(mo.Find(original), std::optional<std::string_view>(translation)) << original;
  }
  EXPECT_EQ(mo.translations().size(), translations);
}

TEST(SystemCatalogues, EveryInstalledCatalogueLoadsAndAgreesWithGettext) {
  auto paths = InstalledCatalogues();
  if (paths.empty()) GTEST_SKIP() << "no catalogues under /usr/share/locale";
  testsupport::TempDir dir;
  auto out = dir / "reference.jsonl";
  std::vector<std::string> command = {"python3", CARDSHELL_GETTEXT_REFERENCE, out.string()};
  command.insert(command.end(), paths.begin(), paths.end());
  ASSERT_EQ(testsupport::RunCommand(command), 0);

  engine::Log::SetEnabled(false);
  std::ifstream lines(out);
  std::size_t compared = 0, refused = 0;
  for (std::string line; std::getline(lines, line); ++compared) {
    auto reference = nlohmann::json::parse(line);
    std::string path = reference["path"];
    SCOPED_TRACE(path);
    if (reference.contains("refused")) {
      // Catalogues merged by msgcat keep "#-#-#-#-#  xx.po (...)  #-#-#-#-#" lines and repeated
      // header names in their metadata.
      EXPECT_THROW(MoFile::Load(path), std::runtime_error) << reference["refused"];
      ++refused;
      continue;
    }
    std::shared_ptr<MoFile> mo;
    ASSERT_NO_THROW(mo = MoFile::Load(path));
    ASSERT_TRUE(mo);
    if (reference.contains("raw"))
      CompareWithRawEntries(*mo, reference);
    else
      CompareWithGettext(*mo, reference);
    if (::testing::Test::HasFailure()) break;  // one catalogue's differences are enough to read
  }
  engine::Log::SetEnabled(true);
  EXPECT_EQ(compared, paths.size());
  EXPECT_LT(refused * 20, compared) << "only a few catalogues are merged ones";
  RecordProperty("refused_metadata", static_cast<int>(refused));
  std::cout << compared << " catalogues compared, " << refused << " refused for their metadata\n";
}

}  // namespace
}  // namespace Runtime
