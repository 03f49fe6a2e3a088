#include "download/GZipUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

using Runtime::GZipUtility;

std::string Text(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "card " + std::to_string(text.size() % 977) + " shell\n";
  text.resize(size);
  return text;
}

std::string Compress(const std::string& data, int bufferSize, int level) {
  std::istringstream in(data);
  std::ostringstream out;
  GZipUtility::GZipCompress(in, out, false, bufferSize, level);
  return out.str();
}

std::string Decompress(const std::string& data) {
  std::istringstream in(data);
  std::ostringstream out;
  GZipUtility::GZipDecompress(in, out, false);
  return out.str();
}

TEST(GZipUtility, RoundTripsAcrossBufferSizesAndLevels) {
  struct Case {
    std::size_t size;
    int bufferSize;
    int level;
  };
  for (const Case& c : {Case{0, 512, 6}, Case{1, 1, 9}, Case{100000, 512, 0}, Case{100000, 4096, -1},
                        Case{300000, 1 << 16, 1}}) {
    SCOPED_TRACE(c.size);
    std::string data = Text(c.size);
    std::string packed = Compress(data, c.bufferSize, c.level);
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    EXPECT_EQ(Decompress(packed), data);
  }
}

TEST(GZipUtility, InteroperatesWithTheGzipTool) {
  testsupport::TempDir dir;
  std::string data = Text(200000);
  testsupport::WriteFile(dir / "ours.gz", Compress(data, 8192, 9));
  ASSERT_EQ(
      std::system(
          ("gzip -dc '" + (dir / "ours.gz").string() + "' > '" + (dir / "ours").string() + "'").c_str()),
      0);
  EXPECT_EQ(testsupport::ReadFile(dir / "ours"), data);

  testsupport::WriteFile(dir / "theirs", data);
  ASSERT_EQ(std::system(("gzip -k '" + (dir / "theirs").string() + "'").c_str()), 0);
  std::ifstream in(dir / "theirs.gz", std::ios::binary);
  std::ofstream out(dir / "theirs.out", std::ios::binary);
  GZipUtility::GZipDecompress(in, out, true);
  EXPECT_FALSE(in.is_open());  // the owner flag closes file streams
  EXPECT_FALSE(out.is_open());
  EXPECT_EQ(testsupport::ReadFile(dir / "theirs.out"), data);
}

TEST(GZipUtility, ConcatenatedMembersDecompressInOrder) {
  EXPECT_EQ(Decompress(Compress("first ", 64, 6) + Compress("second", 64, 6)), "first second");
}

TEST(GZipUtility, DamagedInputThrows) {
  std::string packed = Compress(Text(50000), 4096, 6);
  std::string flipped = packed;
  for (std::size_t i = 20; i < 60; ++i) flipped[i] = static_cast<char>(~flipped[i]);
  std::string badTrailer = packed;
  badTrailer[badTrailer.size() - 6] ^= 0x55;  // CRC-32 of the member
  for (const std::string& bad : {packed.substr(0, packed.size() / 2), packed.substr(0, packed.size() - 4),
                                 std::string("not gzip at all"), flipped, badTrailer, packed + "junk"}) {
    EXPECT_THROW(Decompress(bad), std::runtime_error) << bad.size();
  }
}

TEST(GZipUtility, BadArgumentsThrow) {
  EXPECT_THROW(Compress("x", 0, 6), std::invalid_argument);
  EXPECT_THROW(Compress("x", 64, 10), std::invalid_argument);
  EXPECT_THROW(Compress("x", 64, -2), std::invalid_argument);
}

}  // namespace
