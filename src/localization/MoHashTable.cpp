#include "localization/MoHashTable.h"

#include <bit>
#include <cstring>

namespace Runtime {
namespace {

std::uint32_t WordAt(std::string_view bytes, std::size_t at) {
  std::uint32_t value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  return value;
}

}  // namespace

MoHashTable::MoHashTable(std::string_view file, std::uint32_t entries) : entries_(entries) {
  if (file.size() < 28) return;
  std::uint64_t size = WordAt(file, 20), offset = WordAt(file, 24);
  if (size < 3 || offset + size * 4 > file.size()) return;  // double hashing needs size - 2 > 0
  table_ = file.substr(offset, size * 4);
  size_ = static_cast<std::uint32_t>(size);
}

std::uint32_t MoHashTable::Slot(std::uint32_t slot) const { return WordAt(table_, std::size_t{slot} * 4); }

std::uint32_t MoHashTable::Hash(std::string_view text) {
  std::uint32_t hash = 0;
  for (char c : text) {
    if (c == '\0') break;
    hash = (hash << 4) + static_cast<unsigned char>(c);
    if (std::uint32_t high = hash & 0xF0000000u) hash ^= (high >> 24) ^ high;
  }
  return hash;
}

}  // namespace Runtime
