#include "localization/MoIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "localization/MoFile.h"
#include "localization/mo_fixtures.h"

namespace Runtime {
namespace {

// Texts under hashes chosen by the case, so collisions are certain rather than hoped for. The
// index keeps each text's number as its original's start, so a comparison can find the text.
struct Keyed {
  std::string text;
  std::uint64_t hash;
};

// A hash of the given tag byte (the high one) and home group (the low half picks it: 0 the first,
// all ones the last).
constexpr std::uint64_t HashOf(std::uint64_t tag, std::uint32_t home) { return (tag << 56) | home; }

MoIndexEntry EntryOf(std::uint32_t i) { return MoIndexEntry({i, 0}, {i, 2 * i}, false); }

TEST(MoIndexTest, CollidingHashesStillTellTheTextsApart) {
  constexpr std::uint64_t kSame = HashOf(0x42, 0x12345678);
  auto many = [](std::size_t count, std::uint64_t hash) {
    std::vector<Keyed> texts;
    for (std::size_t i = 0; i < count; ++i) texts.push_back({"text " + std::to_string(i), hash});
    return texts;
  };
  std::vector<Keyed> zeroTags = many(3, HashOf(0, 7));
  zeroTags.push_back({"tag one", HashOf(1, 7)});
  const std::vector<std::pair<const char*, std::vector<Keyed>>> cases = {
      {"one hash for every text", {{"a", kSame}, {"b", kSame}, {"ab", kSame}, {"", kSame}}},
      {"one home group, different tags", {{"a", HashOf(7, 9)}, {"b", HashOf(8, 9)}, {"c", HashOf(9, 9)}}},
      {"one tag, different home groups", {{"a", HashOf(7, 0)}, {"b", HashOf(7, 0xFFFFFFFF)}}},
      // More texts than a group has slots: the rest go on to the next groups.
      {"a full group", many(20, kSame)},
      // The last group full, so its texts go on to the first.
      {"runs past the end of the table", many(20, HashOf(5, 0xFFFFFFFF))},
      // A tag byte of 0 marks an empty slot, so a hash whose high byte is 0 must still be found.
      {"hashes whose tag byte is 0", zeroTags},
  };
  for (const auto& [what, texts] : cases) {
    MoIndex index(texts.size());
    auto holdsText = [&texts = texts](const std::string& text) {
      return
          [&texts, &text](const MoIndexEntry& entry) { return texts[entry.original().start].text == text; };
    };
    for (std::uint32_t i = 0; i < texts.size(); ++i)
      EXPECT_TRUE(index.Add(texts[i].hash, EntryOf(i), 0, holdsText(texts[i].text))) << what << ": " << i;
    for (std::uint32_t i = 0; i < texts.size(); ++i) {
      const MoIndexEntry* found = index.Find(texts[i].hash, holdsText(texts[i].text));
      ASSERT_TRUE(found) << what << ": " << i;
      EXPECT_EQ(found->original().start, i) << what;
      EXPECT_EQ(found->translation().length, 2 * i) << what;
      EXPECT_FALSE(index.Add(texts[i].hash, EntryOf(99), 0, holdsText(texts[i].text)))
          << what << ": a repeat";
      EXPECT_FALSE(index.Find(texts[i].hash, holdsText("missing"))) << what << ": " << i;
    }
  }
}

TEST(MoIndexTest, AnEntryKeepsItsFlagAndItsNote) {
  MoIndex index(2);
  auto never = [](const MoIndexEntry&) { return false; };
  ASSERT_TRUE(index.Add(5, MoIndexEntry({1, 0x7FFFFFFF}, {2, 3}, true), 7, never));
  ASSERT_TRUE(index.Add(5, MoIndexEntry({4, 5}, {6, 7}, false), 9, never));
  std::map<std::uint32_t, bool> flags;
  auto note = [&](const MoIndexEntry& entry) {
    return flags[entry.original().start] = entry.flagged(), false;
  };
  EXPECT_FALSE(index.Find(5, note));
  EXPECT_EQ(flags, (std::map<std::uint32_t, bool>{{1, true}, {4, false}}));
  const MoIndexEntry* first =
      index.Find(5, [](const MoIndexEntry& entry) { return entry.original().start == 1; });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->original().length, 0x7FFFFFFFu) << "the flag is not part of the length";
  EXPECT_EQ(index.NoteOf(*first).load(), 7);
  index.NoteOf(*first).store(2);
  const MoIndexEntry* second =
      index.Find(5, [](const MoIndexEntry& entry) { return entry.original().start == 4; });
  ASSERT_TRUE(second);
  EXPECT_EQ(index.NoteOf(*second).load(), 9) << "each entry has a note of its own";
  EXPECT_EQ(index.NoteOf(*first).load(), 2);
  EXPECT_FALSE(MoIndex().Find(5, never)) << "an empty index finds nothing";
}

// Texts under one hash are all compared with the next one; texts under other tags are not,
// however many share the groups.
TEST(MoIndexTest, MostComparedCountsTheTextsUnderOneTag) {
  const std::vector<std::tuple<const char*, std::size_t, bool, std::size_t>> cases = {
      // what, texts, under one hash (else one home, every text a tag of its own), most compared
      {"one text", 1, true, 0},
      {"two under one hash", 2, true, 1},
      {"a group's worth and more", 20, true, 19},
      {"one home, other tags", 20, false, 0},
  };
  for (const auto& [what, count, oneHash, mostCompared] : cases) {
    MoIndex index(count);
    for (std::uint32_t i = 0; i < count; ++i)
      ASSERT_TRUE(index.Add(HashOf(oneHash ? 3 : 3 + i, 0), EntryOf(i), 0,
                            [](const MoIndexEntry&) { return false; }));
    EXPECT_EQ(index.MostCompared(), mostCompared) << what;
  }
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

// Originals of one length that differ only in bytes the sampled hash skips (from the 17th on,
// before the middle eight) all share it, more of them than a hash that tells texts apart puts
// under one tag: the index then hashes whole texts, and every way of looking them up still
// tells them apart; a repeat among them is still refused.
TEST_F(MoFileIndexTest, OriginalsThatShareTheSampledHashAreAllToldApart) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 0; i < 40; ++i) {
    std::string original(60, 'x');
    original[16] = static_cast<char>('a' + i / 26), original[17] = static_cast<char>('a' + i % 26);
    pairs.push_back({original, "t" + std::to_string(i)});
  }
  std::string missing(60, 'x');
  missing[16] = 'z';
  auto reversed = pairs;
  std::reverse(reversed.begin(), reversed.end());
  auto sortedPath = dir_ / "sorted.mo", path = dir_ / "reversed.mo";
  testsupport::WriteFile(sortedPath, testsupport::BuildMo(pairs));
  auto sorted = MoFile::Load(sortedPath.string());
  testsupport::WriteFile(path, testsupport::BuildMo(reversed));
  auto unsorted = MoFile::Load(path.string());
  ASSERT_TRUE(sorted && unsorted);
  EXPECT_FALSE(sorted->Find(missing)) << "a miss that builds the index";
  for (const auto& mo : {sorted, unsorted}) {
    for (const auto& [original, translation] : pairs) EXPECT_EQ(mo->Query(original), translation) << original;
    EXPECT_FALSE(mo->Find(missing));
  }
  reversed.push_back(pairs[7]);
  auto repeated = dir_ / "repeated.mo";
  testsupport::WriteFile(repeated, testsupport::BuildMo(reversed));
  EXPECT_THROW(MoFile::Load(repeated.string()), std::runtime_error);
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
