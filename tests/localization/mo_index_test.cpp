#include "localization/MoIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "localization/MoFile.h"
#include "localization/mo_fixtures.h"

namespace Runtime {
namespace {

// Texts under hashes chosen by the case, so collisions are certain rather than hoped for.
struct Keyed {
  std::string text;
  std::uint64_t hash;
};

TEST(MoIndexTest, CollidingHashesStillTellTheTextsApart) {
  constexpr std::uint64_t kSame = 0x1234567800000042ull;
  const std::vector<std::pair<const char*, std::vector<Keyed>>> cases = {
      {"one hash for every text", {{"a", kSame}, {"b", kSame}, {"ab", kSame}, {"", kSame}}},
      {"one home slot, different tags", {{"a", 7}, {"b", 7 | (1ull << 40)}, {"c", 7 | (2ull << 40)}}},
      {"one tag, different home slots", {{"a", kSame}, {"b", kSame ^ 0x80000000ull}}},
      // The low half at its largest puts the home slot last, so a probe run wraps to the first.
      {"runs past the end of the table", {{"a", 0xFFFFFFFFull}, {"b", 0xFFFFFFFFull}, {"c", 0xFFFFFFFFull}}},
  };
  for (const auto& testCase : cases) {
    const char* what = testCase.first;
    const std::vector<Keyed>& texts = testCase.second;
    MoIndex index(texts.size());
    auto holdsText = [&](const std::string& text) {
      return [&texts, &text](std::uint32_t entry, bool) { return texts[entry].text == text; };
    };
    for (std::uint32_t i = 0; i < texts.size(); ++i)
      EXPECT_TRUE(index.Add(texts[i].hash, i, false, holdsText(texts[i].text))) << what << ": " << i;
    for (std::uint32_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(index.Find(texts[i].hash, holdsText(texts[i].text)), i) << what << ": " << i;
      EXPECT_FALSE(index.Add(texts[i].hash, 99, false, holdsText(texts[i].text))) << what << ": a repeat";
      EXPECT_FALSE(index.Find(texts[i].hash, holdsText("missing"))) << what << ": " << i;
    }
  }
}

TEST(MoIndexTest, TheFlagOfAnEntryReachesTheComparison) {
  MoIndex index(2);
  std::map<std::uint32_t, bool> seen;
  auto note = [&](std::uint32_t entry, bool flagged) { return seen[entry] = flagged, false; };
  auto never = [](std::uint32_t, bool) { return false; };
  ASSERT_TRUE(index.Add(5, 0, true, never));
  ASSERT_TRUE(index.Add(5, 1, false, never));
  EXPECT_FALSE(index.Find(5, note));
  EXPECT_EQ(seen, (std::map<std::uint32_t, bool>{{0, true}, {1, false}}));
  EXPECT_FALSE(MoIndex().Find(5, never)) << "an empty index finds nothing";
}

class MoFileIndexTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
};

// Look-ups answered first through the file's own table, then through the index that a miss
// builds, and in a catalogue whose order makes the index at load: each way the same answers.
TEST_F(MoFileIndexTest, EveryWayToLookUpGivesTheSameAnswers) {
  const std::string po = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Open"
msgstr "打开"

msgid "Open file"
msgstr "打开文件"

msgid "Open file now"
msgstr "马上打开文件"

msgctxt "menu"
msgid "Open"
msgstr "菜单打开"

msgid "card"
msgid_plural "cards"
msgstr[0] "牌"
msgstr[1] "牌们"
)";
  const std::vector<std::pair<std::string, std::optional<std::string>>> lookups = {
      {"Open", "打开"},
      {"Open file", "打开文件"},
      {"Open file now", "马上打开文件"},
      {"Open fil", std::nullopt},
      {"Open file now!", std::nullopt},
      {"menu\x04Open", "菜单打开"},
      {"menu", std::nullopt},
      {std::string("card\0cards", 10), std::string("牌\0牌们", 10)},
      {"card", std::nullopt},
      {std::string("card\0card", 9), std::nullopt},
      {"", std::nullopt},  // the metadata entry is headers, not a pair
  };
  auto sorted = MoFile::Load(testsupport::CompilePo(dir_.path(), "sorted", po).string());
  // The same pairs written in reverse order, so nothing proves at load that none repeats.
  std::vector<std::pair<std::string, std::string>> reversed;
  for (const auto& entry : sorted->translations())
    reversed.insert(reversed.begin(), {entry.original, entry.translation});
  reversed.push_back({"", "Content-Type: text/plain; charset=UTF-8\n"});
  auto path = dir_ / "reversed.mo";
  testsupport::WriteFile(path, testsupport::BuildMo(reversed));
  auto unsorted = MoFile::Load(path.string());
  ASSERT_TRUE(sorted && unsorted);
  for (const auto* way : {"through the file's table", "through the index", "indexed at load"}) {
    const auto& mo = std::string(way) == "indexed at load" ? unsorted : sorted;
    if (std::string(way) == "through the index") {
      EXPECT_FALSE(mo->Find("a miss that builds the index"));
    }
    for (const auto& [original, expected] : lookups) {
      auto found = mo->Find(original);
      ASSERT_EQ(found.has_value(), expected.has_value()) << way << ": " << original;
      if (expected) {
        EXPECT_EQ(*found, *expected) << way << ": " << original;
      }
      EXPECT_EQ(mo->Query(original), expected.value_or(original)) << way;
    }
    EXPECT_EQ(mo->headers().at("Content-Type"), " text/plain; charset=UTF-8") << way;
  }
}

TEST_F(MoFileIndexTest, AnEmptyOriginalWithAnEmptyTranslationIsFoundByTheIndex) {
  auto path = dir_ / "empty.mo";
  testsupport::WriteFile(path,
                         testsupport::BuildMo({{"b", "2"}, {"", ""}, {"a", "1"}, {"", "Language: th\n"}}));
  auto mo = MoFile::Load(path.string());
  ASSERT_TRUE(mo);
  EXPECT_EQ(mo->Find(""), std::optional<std::string_view>(""));
  EXPECT_EQ(mo->Query("a"), "1");
  EXPECT_EQ(mo->Query("b"), "2");
  EXPECT_EQ(mo->headers().at("Language"), " th");
}

// A found translation is the file's own bytes, not a copy, unless it needs decoding.
TEST_F(MoFileIndexTest, FoundTranslationsAreHandedOutInPlace) {
  auto path = dir_ / "inplace.mo";
  testsupport::WriteFile(path, testsupport::BuildMo({{"a", "alpha"}, {"b", "caf\xe9"}}));
  auto mo = MoFile::Load(path.string());
  ASSERT_TRUE(mo);
  auto first = mo->Find("a"), second = mo->Find("a");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->view().data(), second->view().data()) << "both views point into the mapping";
  EXPECT_EQ(*mo->Find("b"), "caf\uFFFD") << "decoded into a copy of its own";
}

}  // namespace
}  // namespace Runtime
