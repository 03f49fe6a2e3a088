#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/nginx.h"
#include "support/temp_dir.h"

namespace testsupport {

// Compiles .po text with msgfmt into `dir`/`name`.mo and returns the catalogue's path.
inline std::filesystem::path CompilePo(const std::filesystem::path& dir, const std::string& name,
                                       const std::string& po) {
  auto source = dir / (name + ".po");
  auto target = dir / (name + ".mo");
  WriteFile(source, po);
  if (RunCommand({"msgfmt", "-o", target.string(), source.string()}) != 0)
    throw std::runtime_error("msgfmt refused " + source.string());
  return target;
}

// The 32-bit little-endian word at `at` of a file's bytes, read and written in place.
inline std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
inline void SetWordAt(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The same catalogue with every number of its header and string tables in big-endian order.
inline std::string ToBigEndian(std::string bytes) {
  std::uint32_t count = WordAt(bytes, 8), originals = WordAt(bytes, 12), translations = WordAt(bytes, 16);
  auto swap = [&bytes](std::size_t at) {
    std::swap(bytes[at], bytes[at + 3]), std::swap(bytes[at + 1], bytes[at + 2]);
  };
  for (std::size_t at = 0; at < 28; at += 4) swap(at);
  for (std::uint32_t i = 0; i < 2 * count; ++i) swap(originals + 4 * i), swap(translations + 4 * i);
  return bytes;
}

// A catalogue written entry by entry, for the shapes msgfmt will not make (repeated originals,
// header lines without a colon). No hash table.
inline std::string BuildMo(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::uint32_t count = static_cast<std::uint32_t>(entries.size());
  std::uint32_t originals = 28, translations = originals + 8 * count, strings = translations + 8 * count;
  std::string bytes(strings, '\0');
  SetWordAt(bytes, 0, 0x950412DEu);
  SetWordAt(bytes, 8, count);
  SetWordAt(bytes, 12, originals);
  SetWordAt(bytes, 16, translations);
  auto add = [&bytes](std::size_t slot, const std::string& text) {
    SetWordAt(bytes, slot, static_cast<std::uint32_t>(text.size()));
    SetWordAt(bytes, slot + 4, static_cast<std::uint32_t>(bytes.size()));
    bytes += text;
    bytes += '\0';
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    add(originals + 8 * i, entries[i].first);
    add(translations + 8 * i, entries[i].second);
  }
  return bytes;
}

// A catalogue of `count` entries with distinct short originals ("k00000", ...) padded with 0xFF
// bytes (never UTF-8) to `size` bytes. With `overlapping`, entry i's original and translation
// both run from byte i to the end of the file; without it every translation is the whole file.
inline std::string SharedBytesCatalogue(std::uint32_t count, std::size_t size, bool overlapping = false) {
  std::uint32_t originals = 28, translations = originals + 8 * count;
  std::string bytes(translations + 8 * count, '\0');
  SetWordAt(bytes, 0, 0x950412DEu);
  SetWordAt(bytes, 8, count);
  SetWordAt(bytes, 12, originals);
  SetWordAt(bytes, 16, translations);
  std::vector<std::uint32_t> keys;
  for (std::uint32_t i = 0; i < count; ++i) {
    keys.push_back(static_cast<std::uint32_t>(bytes.size()));
    std::string key = std::to_string(100000 + i);
    bytes += "k" + key.substr(1) + '\0';
  }
  if (bytes.size() > size) throw std::logic_error("too many entries for the size");
  bytes.resize(size, '\xFF');
  auto length = static_cast<std::uint32_t>(size);
  for (std::uint32_t i = 0; i < count; ++i) {
    SetWordAt(bytes, originals + 8 * i, overlapping ? length - i : 6);
    SetWordAt(bytes, originals + 8 * i + 4, overlapping ? i : keys[i]);
    SetWordAt(bytes, translations + 8 * i, overlapping ? length - i : length);
    SetWordAt(bytes, translations + 8 * i + 4, overlapping ? i : 0);
  }
  return bytes;
}

}  // namespace testsupport
