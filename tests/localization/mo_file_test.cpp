#include "localization/MoFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <sstream>
#include <stdexcept>

#include "localization/MoFileJson.h"
#include "localization/Utf8Text.h"
#include "localization/mo_fixtures.h"

namespace Runtime {
namespace {

using testsupport::CompilePo;

constexpr const char* kHeaderPo = R"(msgid ""
msgstr ""
"Project-Id-Version: demo 1.0\n"
"PO-Revision-Date: 2024-01-02 10:30+0000\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 ? 0 : 1);\n"

)";

class MoFileTest : public ::testing::Test {
 protected:
  std::shared_ptr<MoFile> Compile(const std::string& body) {
    return MoFile::Load(CompilePo(dir_.path(), "demo", kHeaderPo + body).string());
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    auto path = dir_ / name;
    testsupport::WriteFile(path, bytes);
    return path;
  }
  testsupport::TempDir dir_;
};

TEST_F(MoFileTest, MetadataBecomesOneHeaderPerLineAndMessagesBecomePairs) {
  auto mo = Compile("msgid \"确定\"\nmsgstr \"OK\"\n\nmsgid \"取消\"\nmsgstr \"Отмена\"\n");
  ASSERT_TRUE(mo);
  EXPECT_EQ(mo->translations().size(), 2u);
  EXPECT_EQ(mo->Query("确定"), "OK");
  EXPECT_EQ(mo->Query("取消"), "Отмена");
  EXPECT_EQ(mo->Query("未知"), "未知");
  EXPECT_EQ(mo->headers().size(), 4u);
  EXPECT_EQ(mo->headers().at("Project-Id-Version"), " demo 1.0");
  EXPECT_EQ(mo->headers().at("Content-Type"), " text/plain; charset=UTF-8");
  EXPECT_EQ(mo->headers().at("PO-Revision-Date"), " 2024-01-02 10") << "cut at the clock time's colon";
  EXPECT_EQ(mo->headers().at("Plural-Forms"), " nplurals=3; plural=(n%10==1 ? 0 ") << "cut at its own colon";
}

TEST_F(MoFileTest, ContextsAndPluralsStayRawAndQueryIsExact) {
  auto mo = Compile(
      "msgctxt \"menu\"\nmsgid \"Open\"\nmsgstr \"打开\"\n\n"
      "msgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"файл\"\nmsgstr[1] \"файла\"\nmsgstr[2] "
      "\"файлов\"\n\n"
      "msgid \"Tab\"\nmsgstr \"制表\"\n");
  ASSERT_TRUE(mo);
  EXPECT_EQ(mo->Query("menu\x04Open"), "打开");
  EXPECT_EQ(mo->Query(std::string("file\0files", 10)), std::string("файл\0файла\0файлов", 32));
  for (std::string miss : {"Open", "file", "tab", "Tab ", " Tab", "menu"}) {
    EXPECT_EQ(mo->Query(miss), miss);
    EXPECT_FALSE(mo->Find(miss));
  }
  EXPECT_EQ(mo->Query("Tab"), "制表");
}

TEST_F(MoFileTest, AnEntryWithBothTextsEmptyIsAnOrdinaryPair) {
  // msgfmt drops untranslated entries, so empty one entry of its output in place.
  auto path = CompilePo(dir_.path(), "empty", std::string(kHeaderPo) + "msgid \"a\"\nmsgstr \"b\"\n");
  std::string bytes = testsupport::ReadFile(path);
  ASSERT_EQ(testsupport::WordAt(bytes, 8), 2u);
  std::uint32_t originals = testsupport::WordAt(bytes, 12), translations = testsupport::WordAt(bytes, 16);
  testsupport::SetWordAt(bytes, originals + 8, 0);
  testsupport::SetWordAt(bytes, translations + 8, 0);
  auto mo = MoFile::Load(Write("patched.mo", bytes).string());
  ASSERT_TRUE(mo);
  ASSERT_EQ(mo->translations().size(), 1u);
  EXPECT_EQ(mo->Find(""), std::optional<std::string_view>(""));
  EXPECT_EQ(mo->headers().size(), 4u) << "the metadata entry is still read as headers";
}

TEST_F(MoFileTest, NoFileABigEndianCatalogueOrAnotherFormatIsRefused) {
  auto path = CompilePo(dir_.path(), "le", std::string(kHeaderPo) + "msgid \"a\"\nmsgstr \"b\"\n");
  std::string big = testsupport::ToBigEndian(testsupport::ReadFile(path));
  ASSERT_EQ(testsupport::WordAt(big, 0), MoFile::BE_MAGIC);
  EXPECT_FALSE(MoFile::Load(Write("be.mo", big).string()));
  EXPECT_FALSE(MoFile::Load((dir_ / "absent.mo").string()));
  EXPECT_FALSE(MoFile::Load(Write("text.mo", "msgid \"a\"\n").string()));
  EXPECT_FALSE(MoFile::Load(Write("tiny.mo", "\xde\x12").string()));
  EXPECT_FALSE(MoFile::Load(dir_.path().string())) << "a directory is no file";
  MoFile unread(path.string());
  EXPECT_EQ(unread.path(), path.string());
  EXPECT_TRUE(unread.translations().empty()) << "nothing is read before Parse";
  EXPECT_EQ(unread.Parse(), 0);
  EXPECT_EQ(unread.Query("a"), "b");
}

TEST(MoFileBytes, ReverseBytesSwapsTheMagicNumbers) {
  EXPECT_EQ(MoFile::_ReverseBytes(MoFile::LE_MAGIC), MoFile::BE_MAGIC);
  EXPECT_EQ(MoFile::_ReverseBytes(MoFile::BE_MAGIC), MoFile::LE_MAGIC);
  EXPECT_EQ(MoFile::_ReverseBytes(0x01020304u), 0x04030201u);
}

TEST_F(MoFileTest, MalformedCatalogueContentRaises) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  const std::vector<std::pair<const char*, Entries>> cases = {
      {"header line without a colon", {{"", "Language: th\nno colon here\n"}}},
      {"repeated original", {{"a", "1"}, {"a", "2"}}},
      {"repeated header name", {{"", "Language: th\nLanguage: en\n"}}},
      // In byte order, as msgfmt sorts them, yet the same text once decoded.
      {"repeated decoded original", {{"a\xfe", "1"}, {"a\xff", "2"}}},
      {"decoded original repeating a replacement character", {{"a\xef\xbf\xbd", "1"}, {"a\xff", "2"}}},
  };
  for (const auto& [what, entries] : cases) {
    auto path = Write("bad.mo", testsupport::BuildMo(entries));
    EXPECT_THROW(MoFile::Load(path.string()), std::runtime_error) << what;
  }
}

TEST_F(MoFileTest, DamagedTablesRaiseAndStringsPastTheEndComeOutShort) {
  std::string good = testsupport::BuildMo({{"key", "value"}});
  std::uint32_t originals = testsupport::WordAt(good, 12), translations = testsupport::WordAt(good, 16);
  auto patched = [&](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    testsupport::SetWordAt(bytes, at, value);
    return Write("damaged.mo", bytes).string();
  };
  EXPECT_THROW(MoFile::Load(patched(8, 0x7FFFFFFF)), std::runtime_error)
      << "more entries than the file holds";
  EXPECT_THROW(MoFile::Load(patched(16, 0xFFFFFFF0)), std::runtime_error) << "table past the end";
  EXPECT_THROW(MoFile::Load(patched(translations, 0x80000000)), std::runtime_error) << "negative length";
  EXPECT_THROW(MoFile::Load(Write("cut.mo", good.substr(0, 12)).string()), std::runtime_error);

  auto longer = MoFile::Load(patched(translations, 1000));
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->Query("key"), std::string("value\0", 6)) << "read up to the end of the file";
  auto beyond = MoFile::Load(patched(translations + 4, 5000));
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->Query("key"), "") << "a translation past the end reads as empty";
  // An original past the end is empty, so its translation is taken for metadata, which has no colon.
  EXPECT_THROW(MoFile::Load(patched(originals + 4, 5000)), std::runtime_error);
}

// msgfmt writes a hash table, which look-ups may use: damaged, it may only cost them speed.
TEST_F(MoFileTest, ADamagedHashTableNeverGivesAWrongAnswer) {
  std::string po = kHeaderPo;
  for (int i = 0; i < 40; ++i)
    po += "msgid \"m" + std::to_string(i) + "\"\nmsgstr \"t" + std::to_string(i) + "\"\n\n";
  po += "msgctxt \"menu\"\nmsgid \"Open\"\nmsgstr \"打开\"\n\n";
  po += "msgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\"\nmsgstr[2] \"c\"\n";
  const std::string good = testsupport::ReadFile(CompilePo(dir_.path(), "hashed", po));
  const std::uint32_t size = testsupport::WordAt(good, 20), offset = testsupport::WordAt(good, 24);
  ASSERT_GT(size, 2u) << "msgfmt wrote a hash table";
  auto everySlot = [&](std::uint32_t value) {
    std::string bytes = good;
    for (std::uint32_t i = 0; i < size; ++i) testsupport::SetWordAt(bytes, offset + 4 * i, value);
    return bytes;
  };
  auto header = [&](std::uint32_t newSize, std::uint32_t newOffset) {
    std::string bytes = good;
    testsupport::SetWordAt(bytes, 20, newSize);
    testsupport::SetWordAt(bytes, 24, newOffset);
    return bytes;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"as msgfmt wrote it", good},
      {"every slot empty", everySlot(0)},
      {"every slot offering the same entry", everySlot(4)},
      {"every slot past the last entry", everySlot(0xFFFFFFFFu)},
      {"too small for double hashing", header(2, offset)},
      {"reaching past the end of the file", header(size, static_cast<std::uint32_t>(good.size() - 4))},
      {"larger than the file", header(0x40000000u, offset)},
  };
  for (const auto& [what, bytes] : cases) {
    auto mo = MoFile::Load(Write("hashed-damaged.mo", bytes).string());
    ASSERT_TRUE(mo) << what;
    EXPECT_EQ(mo->Query("m7"), "t7") << what << ": a first look-up";
    EXPECT_EQ(mo->Query("menu\x04Open"), "打开") << what;
    EXPECT_EQ(mo->Query(std::string("file\0files", 10)), std::string("a\0b\0c", 5)) << what;
    for (std::string miss : {"file", "m40", "Open", ""}) EXPECT_FALSE(mo->Find(miss)) << what << ": " << miss;
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(mo->Query("m" + std::to_string(i)), "t" + std::to_string(i)) << what << ": entry " << i;
  }
}

// The catalogue is mapped from its file; a new one renamed over it (as the app saves files) leaves
// the loaded one answering from the old file.
TEST_F(MoFileTest, ACatalogueReplacedOnDiskWhileLoadedKeepsItsTexts) {
  std::string po = kHeaderPo;
  auto key = [](int i) { return "message number " + std::to_string(i) + " with a little text"; };
  for (int i = 0; i < 3000; ++i)
    po += "msgid \"" + key(i) + "\"\nmsgstr \"перевод " + std::to_string(i) + "\"\n\n";
  for (bool lookedUpFirst : {false, true}) {
    auto path = CompilePo(dir_.path(), "replaced", po);
    auto mo = MoFile::Load(path.string());
    ASSERT_TRUE(mo);
    if (lookedUpFirst) {
      EXPECT_EQ(mo->Query(key(5)), "перевод 5");
    }
    std::filesystem::rename(
        CompilePo(dir_.path(), "newer", kHeaderPo + std::string("msgid \"x\"\nmsgstr \"y\"\n")), path);
    for (int i = 0; i < 3000; i += 7) EXPECT_EQ(mo->Query(key(i)), "перевод " + std::to_string(i));
    EXPECT_EQ(mo->Query("x"), "x");
    ASSERT_EQ(mo->translations().size(), 3000u);
  }
}

TEST_F(MoFileTest, IllFormedUtf8BecomesReplacementCharacters) {
  auto path = Write("latin1.mo",
                    testsupport::BuildMo({{"caf\xe9", "ok"}, {"\xe4\xbd", "cut"}, {"ok", "\xed\xa0\x80!"}}));
  auto mo = MoFile::Load(path.string());
  ASSERT_TRUE(mo);
  EXPECT_EQ(mo->Query("caf\uFFFD"), "ok");
  EXPECT_EQ(mo->Query("\uFFFD"), "cut") << "a cut-short sequence is one replacement";
  EXPECT_EQ(mo->Query("ok"), "\uFFFD\uFFFD\uFFFD!") << "a surrogate's bytes are three";
}

TEST_F(MoFileTest, JsonHoldsTheTextsAsStored) {
  auto mo = Compile(
      "msgctxt \"c\"\nmsgid \"x\"\nmsgstr \"y\"\n\nmsgid \"n\"\nmsgid_plural \"ns\"\n"
      "msgstr[0] \"one\"\nmsgstr[1] \"many\"\nmsgstr[2] \"lots\"\n");
  ASSERT_TRUE(mo);
  auto json = MoFileToJson(*mo);
  EXPECT_EQ(json["headers"]["Content-Type"], " text/plain; charset=UTF-8");
  EXPECT_EQ(json["translations"]["c\x04x"], "y");
  EXPECT_EQ(json["translations"][std::string("n\0ns", 4)], std::string("one\0many\0lots", 13));
  EXPECT_NE(json.dump().find("n\\u0000ns"), std::string::npos);
}

TEST_F(MoFileTest, WrittenJsonIsTheDumpOfTheDocument) {
  auto compiled = Compile(
      "msgctxt \"c\"\nmsgid \"x\"\nmsgstr \"y\"\n\nmsgid \"n\"\nmsgid_plural \"ns\"\n"
      "msgstr[0] \"one\"\nmsgstr[1] \"many\"\nmsgstr[2] \"lots\"\n\nmsgid \"q\\\"\\t\"\nmsgstr \"\\\\\"\n");
  // Raw and decoded order differ: 0xFF reads as U+FFFD (EF BF BD), below U+FFFE and above U+FFFC.
  auto illFormed = MoFile::Load(Write("ill.mo", testsupport::BuildMo({{"\xff", "a"},
                                                                      {"\xef\xbf\xbe", "b"},
                                                                      {"a\xef\xbf\xbc", "c"},
                                                                      {"a\xff", "\xc3"},
                                                                      {"", "Language: th\n"}}))
                                    .string());
  auto empty = MoFile::Load(Write("empty.mo", testsupport::BuildMo({})).string());
  for (const auto& mo : {compiled, illFormed, empty}) {
    ASSERT_TRUE(mo);
    std::ostringstream written;
    WriteMoFileJson(written, *mo);
    EXPECT_EQ(written.str(), MoFileToJson(*mo).dump(2));
  }
}

// Bytes the heap hands out at the moment.
std::size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST_F(MoFileTest, EntriesSharingIllFormedBytesKeepLittleMoreThanTheFile) {
  constexpr std::size_t kSize = 83 * 1024;
  for (bool overlapping : {false, true}) {
    std::string bytes = testsupport::SharedBytesCatalogue(1000, kSize, overlapping);
    auto path = Write("shared.mo", bytes).string();
    std::size_t before = HeapInUse();
    auto mo = MoFile::Load(path);
    std::size_t kept = HeapInUse() - before;
    ASSERT_TRUE(mo);
    EXPECT_LT(kept, 20 * kSize) << "overlapping " << overlapping;
    ASSERT_EQ(mo->translations().size(), 1000u);
    for (std::size_t i : {0u, 1u, 999u}) {
      std::string text = DecodeUtf8(std::string_view(bytes).substr(overlapping ? i : 0));
      auto entry = mo->translations()[i];
      EXPECT_EQ(entry.translation, text);
      EXPECT_EQ(mo->Query(entry.original), text);
    }
  }
}

// Each original runs from its own byte to the end of the file: 2,500 texts of up to 96 KB that a
// load would walk one after the other.
TEST_F(MoFileTest, EntriesSharingFarMoreBytesThanTheFileHoldsAreRefused) {
  constexpr std::size_t kSize = 96 * 1024;
  auto apart = Write("apart.mo", testsupport::SharedBytesCatalogue(2500, kSize, false)).string();
  auto overlapping = Write("overlapping.mo", testsupport::SharedBytesCatalogue(2500, kSize, true)).string();
  ASSERT_TRUE(MoFile::Load(apart));
  try {
    MoFile::Load(overlapping);
    ADD_FAILURE() << "an overlapping catalogue of 240 MB of text was loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("texts sharing bytes add up to more than 128 MiB"));
  }
}

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(DecodedOrder, AgreesWithComparingTheDecodedTexts) {
  const std::vector<std::string> texts = {"",
                                          "a",
                                          "ab",
                                          "\xef\xbf\xbc",
                                          "\xff",
                                          "\xff\xfe",
                                          "\xef\xbf\xbe",
                                          "a\xe4\xbd",
                                          "a\xe4\xbd\xa0",
                                          "\xe4\xbd",
                                          "\xc3",
                                          "\xc3\xa9",
                                          "\xed\xa0\x80",
                                          "\xef\xbf\xbd"};
  for (const auto& a : texts)
    for (const auto& b : texts)
      EXPECT_EQ(Sign(CompareDecodedUtf8(a, b)), Sign(DecodeUtf8(a).compare(DecodeUtf8(b))))
          << a << " | " << b;
}

}  // namespace
}  // namespace Runtime
