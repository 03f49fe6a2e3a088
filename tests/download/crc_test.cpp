#include "download/Crc.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "download/CrcReverse.h"
#include "support/temp_dir.h"

namespace {

using Runtime::Crc;

std::uint32_t StandardCrc(const std::string& data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// The check value the slow way: one table step per byte, last byte first.
std::uint32_t ReferenceCrc(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (auto byte = data.rbegin(); byte != data.rend(); ++byte)
    crc = Crc::UPDC32(static_cast<unsigned char>(*byte), crc);
  return data.empty() ? 0 : ~crc;
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string data(size, '\0');
  for (auto& c : data) c = static_cast<char>(rng());
  return data;
}

TEST(Crc, TableIsTheStandardReflectedTable) {
  EXPECT_EQ(Crc::crc_32_tab[0], 0u);
  EXPECT_EQ(Crc::crc_32_tab[1], 0x77073096u);
  EXPECT_EQ(Crc::crc_32_tab[255], 0x2D02EF8Du);
}

TEST(Crc, TableStepUsesOnlyTheLowByteOfTheOctet) {
  EXPECT_EQ(Crc::UPDC32(0x161, 0xFFFFFFFFu), Crc::UPDC32(0x61, 0xFFFFFFFFu));
  EXPECT_EQ(Crc::UPDC32(0x61, 0xFFFFFFFFu), Crc::crc_32_tab[0x9E] ^ 0x00FFFFFFu);
}

TEST(Crc, BytesAreFedFromLastToFirst) {
  EXPECT_EQ(Crc::CRC32Bytes(std::string_view("abc")), 0xD8AEF480u);
  EXPECT_EQ(Crc::CRC32Bytes(std::string_view("abc")), StandardCrc("cba"));
  EXPECT_NE(Crc::CRC32Bytes(std::string_view("abc")), StandardCrc("abc"));
  EXPECT_EQ(Crc::CRC32Bytes(std::string_view("Z")), StandardCrc("Z"));
  EXPECT_EQ(Crc::CRC32Bytes(std::vector<unsigned char>{}), 0u);
}

TEST(Crc, LongDataMatchesTheByteByByteWalk) {
  // Lengths around the 16-byte shuffles and the 16 KiB blocks handed to zlib.
  for (std::size_t size : {1, 7, 15, 16, 17, 31, 33, 16383, 16384, 16385, 100000}) {
    std::string data = RandomBytes(size, static_cast<unsigned>(size));
    EXPECT_EQ(Crc::CRC32Bytes(data), ReferenceCrc(data)) << size;
  }
}

// Every way this CPU has of computing the check value, on every short length, a few large buffers,
// starts off any alignment, and data split in two with the second part's value carried into the first.
TEST(Crc, EveryKernelMatchesTheByteByByteWalk) {
  const std::string data = RandomBytes((1 << 20) + 64, 99);
  std::vector<std::pair<std::size_t, std::size_t>> cases;  // (start, length)
  for (std::size_t length = 0; length <= 300; ++length)
    for (std::size_t start : {0, 1, 3, 8, 13}) cases.push_back({start, length});
  for (std::size_t length : {4095, 65536, 65537 + 15, (1 << 20) + 7})
    for (std::size_t start : {0, 5, 16, 57}) cases.push_back({start, length});
  for (const auto& kernel : Runtime::CrcReverseKernels()) {
    for (auto [start, length] : cases) {
      const std::string piece = data.substr(start, length);
      const auto* bytes = reinterpret_cast<const unsigned char*>(data.data() + start);
      const std::uint32_t expected = length == 0 ? 0 : ReferenceCrc(piece);
      ASSERT_EQ(kernel.run(0, bytes, length), expected) << kernel.name << " " << start << "+" << length;
      const std::size_t front = length / 3;
      const std::uint32_t back = kernel.run(0, bytes + front, length - front);
      ASSERT_EQ(kernel.run(back, bytes, front), expected)
          << kernel.name << " split " << start << "+" << length;
    }
  }
}

TEST(Crc, TextIsFedAsCodeUnitsHighByteFirst) {
  EXPECT_EQ(Crc::CRC32String(u"a"), 0x7B6C4331u);
  EXPECT_EQ(Crc::CRC32String(u"a"), StandardCrc(std::string("\x00\x61", 2)));
  EXPECT_EQ(Crc::CRC32String(u"\u4E2Da"), StandardCrc(std::string("\x00\x61\x4E\x2D", 4)));
  EXPECT_EQ(Crc::CRC32String(u""), 0u);
}

TEST(Crc, InstanceRegisterStartsAtZero) {
  Crc crc;
  EXPECT_EQ(crc.CheckSum(), 0u);
  std::uint32_t expected = Crc::UPDC32(0x61, Crc::UPDC32(0x00, 0));
  EXPECT_EQ(crc.AddToCRC32(std::uint16_t{0x0061}), ~expected);
  EXPECT_EQ(crc.CheckSum(), expected);

  Crc cut;
  EXPECT_EQ(cut.AddToCRC32(0x10061), ~expected);  // an int counts with its low 16 bits only
  cut.CheckSum(0);
  EXPECT_EQ(cut.AddToCRC32(0x61), ~expected);
}

TEST(Crc, MissingFileOrDirectoryGivesZero) {
  testsupport::TempDir dir;
  EXPECT_EQ(Crc::Crc32FromFile((dir / "missing.zip").string()), 0u);
  EXPECT_EQ(Crc::Crc32FromFile(dir.path().string()), 0u);
}

TEST(Crc, FileMatchesItsBytesAcrossReadChunks) {
  testsupport::TempDir dir;
  // The file is read backwards in 128 KiB chunks.
  const std::size_t chunk = 128 << 10;
  for (std::size_t size : std::vector<std::size_t>{0, 1, 17, chunk - 1, chunk, chunk + 1, 12 * chunk + 5}) {
    std::string data = RandomBytes(size, static_cast<unsigned>(size) + 1);
    auto path = dir / ("f" + std::to_string(size));
    testsupport::WriteFile(path, data);
    EXPECT_EQ(Crc::Crc32FromFile(path.string()), ReferenceCrc(data)) << size;
  }
}

// Files that report no size: the kernel makes their text when they are read.
TEST(Crc, FileReportingNoSizeIsReadToItsEnd) {
  for (const char* path : {"/proc/version", "/proc/self/cmdline"}) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string data = text.str();
    ASSERT_FALSE(data.empty()) << path;
    ASSERT_EQ(std::filesystem::file_size(path), 0u) << path;
    const Crc::FileCheck check = Crc::CheckFile(path);
    EXPECT_EQ(check.crc, StandardCrc(std::string(data.rbegin(), data.rend()))) << path;
    EXPECT_EQ(check.size, data.size()) << path;
    EXPECT_EQ(Crc::Crc32FromFile(path), check.crc) << path;
  }
}

TEST(Crc, PipeIsStreamedAcrossReadChunks) {
  testsupport::TempDir dir;
  const auto fifo = dir / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string data = RandomBytes((3 << 17) + 5, 7);  // three 128 KiB chunks and a bit
  std::thread writer([&] { testsupport::WriteFile(fifo, data); });
  const Crc::FileCheck check = Crc::CheckFile(fifo.string());
  writer.join();
  EXPECT_EQ(check.crc, ReferenceCrc(data));
  EXPECT_EQ(check.size, data.size());
}

}  // namespace
