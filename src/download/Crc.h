#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

namespace crc_detail {
constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
}  // namespace crc_detail

// The 32-bit check value of the version manifests: the common CRC-32 arithmetic, with the data fed
// from its last byte to its first. The server computes it the same way, so the order is part of
// the manifest format: a standard CRC-32 of the same file gives a different number.
class Crc {
 public:
  static constexpr std::array<std::uint32_t, 256> crc_32_tab = crc_detail::MakeTable();

  Crc() = default;

  // One table step; only the low 8 bits of the octet count.
  static std::uint32_t UPDC32(std::uint32_t octet, std::uint32_t crc) {
    return crc_32_tab[(octet ^ crc) & 0xFF] ^ (crc >> 8);
  }

  // 0 for empty data.
  static std::uint32_t CRC32Bytes(const unsigned char* bytes, std::size_t length);
  static std::uint32_t CRC32Bytes(const std::vector<unsigned char>& bytes);
  static std::uint32_t CRC32Bytes(std::string_view bytes);
  // The text as 16-bit code units, last unit first, each unit's high byte before its low byte.
  static std::uint32_t CRC32String(std::u16string_view text);
  // 0 when no file is at `path` (or a directory is); read failures of an existing file throw
  // std::runtime_error. A regular file is read in bounded chunks from its end, so its size does not
  // matter; one that reports no size (as /proc files do) or is not regular (a pipe) is streamed
  // from its start to its end.
  static std::uint32_t Crc32FromFile(const std::string& path);
  // The same check value, with the number of bytes it covers.
  struct FileCheck {
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
  };
  static FileCheck CheckFile(const std::string& path);

  // Feeds the high byte, then the low byte, into the register; returns the register's inverse.
  std::uint32_t AddToCRC32(std::uint16_t c);
  std::uint32_t AddToCRC32(int c) { return AddToCRC32(static_cast<std::uint16_t>(c & 0xFFFF)); }

  std::uint32_t CheckSum() const { return _crc32; }
  void CheckSum(std::uint32_t value) { _crc32 = value; }

 private:
  std::uint32_t _crc32 = 0;
};

}  // namespace Runtime
