#include "localization/MoFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/log.h"
#include "localization/TextHash.h"
#include "localization/Utf8Text.h"

namespace Runtime {
namespace {

constexpr std::size_t kHeaderBytes = 20;  // magic, revision, N, O, T

std::uint32_t ReadU32(std::string_view file, std::size_t at) {
  std::uint32_t value;
  std::memcpy(&value, file.data() + at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = MoFile::_ReverseBytes(value);
  return value;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  std::string content;
  if (size > 0) {
    content.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(content.data(), size);
    content.resize(static_cast<std::size_t>(in.gcount()));
  }
  return content;
}

// The position of the (length, offset) pairs of a table of `count` entries at `at`, checked.
std::size_t TableAt(std::string_view file, std::uint64_t at, std::uint32_t count, const char* name) {
  if (at + std::uint64_t{count} * 8 > file.size())
    throw std::runtime_error(fmt::format("{} table beyond the end of the file", name));
  return static_cast<std::size_t>(at);
}

// Pieces of `text` between separators, empty pieces included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

constexpr std::uint64_t kHashBits = 0xFFFFFFFF00000000ull;

}  // namespace

MoFile::MoFile(std::string moFilePath) : path_(std::move(moFilePath)) {}

std::shared_ptr<MoFile> MoFile::Load(const std::string& path) {
  auto file = std::make_shared<MoFile>(path);
  return file->Parse() == 0 ? file : nullptr;
}

int MoFile::Parse() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path_, error)) return -1;
  bytes_ = ReadWholeFile(path_);
  if (bytes_.size() < 4 || ReadU32(bytes_, 0) != LE_MAGIC) return -1;
  if (bytes_.size() < kHeaderBytes) throw std::runtime_error("file header cut short: " + path_);
  ReadEntries();
  return 0;
}

void MoFile::ReadEntries() {
  std::string_view file = bytes_;
  std::uint32_t revision = ReadU32(file, 4), count = ReadU32(file, 8);
  std::uint32_t originals = ReadU32(file, 12), translations = ReadU32(file, 16);
  engine::Log::Info(fmt::format("{0} {1} {2} {3} {4}", LE_MAGIC, revision, count, originals, translations));
  std::size_t orTable = TableAt(file, originals, count, "originals");
  std::size_t trTable = TableAt(file, translations, count, "translations");
  entries_.reserve(count);
  slots_.assign(std::bit_ceil(std::size_t{count} * 2 + 2), 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto field = [file](std::size_t at) { return static_cast<std::int32_t>(ReadU32(file, at)); };
    AddEntry({field(orTable + 8 * i + 4), field(orTable + 8 * i), field(trTable + 8 * i + 4),
              field(trTable + 8 * i)});
  }
}

void MoFile::AddEntry(const TranslationInfo& info) {
  Span originalSpan = ReadString(info.orOffset, info.orLength);
  Span translationSpan = ReadString(info.trOffset, info.trLength);
  std::string decoded;
  if (originalSpan.length == 0 && translationSpan.length != 0)
    return AddHeaders(Text(translationSpan, decoded));
  std::string_view original = Text(originalSpan, decoded);
  std::uint64_t hash = HashText(original);
  std::size_t slot = SlotOf(original, hash);
  if (slots_[slot] != 0) throw std::runtime_error("repeated original text: " + std::string(original));
  bool inPlace = original.data() != decoded.data();  // viewed in the file, not decoded
  entries_.push_back({originalSpan, translationSpan, inPlace});
  slots_[slot] = (hash & kHashBits) | entries_.size();
}

void MoFile::AddHeaders(std::string_view metadata) {
  for (std::string_view line : Split(metadata, '\n')) {
    if (line.empty()) continue;
    auto pieces = Split(line, ':');
    if (pieces.size() < 2) throw std::runtime_error("header line without a colon: " + std::string(line));
    // A value with a colon of its own keeps only the text up to that colon.
    auto [at, added] = headers_.try_emplace(std::string(pieces[0]), std::string(pieces[1]));
    if (!added) throw std::runtime_error("repeated header name: " + at->first);
  }
}

std::size_t MoFile::SlotOf(std::string_view original, std::uint64_t hash) const {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint64_t held = slots_[slot];
    if (held == 0) return slot;
    if ((held & kHashBits) == (hash & kHashBits) && OriginalIs(entries_[(held & ~kHashBits) - 1], original))
      return slot;
  }
}

bool MoFile::OriginalIs(const Stored& entry, std::string_view original) const {
  if (entry.originalWellFormed) return Raw(entry.original) == original;
  return CompareDecodedUtf8(Raw(entry.original), original) == 0;
}

MoFile::Span MoFile::ReadString(std::int32_t offset, std::int32_t length) const {
  if (offset < 0 || length < 0)
    throw std::runtime_error(fmt::format("negative string offset or length ({}, {})", offset, length));
  auto start = static_cast<std::size_t>(offset);
  if (start >= bytes_.size()) return {};
  auto kept = std::min(static_cast<std::size_t>(length), bytes_.size() - start);
  return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(kept)};
}

std::string_view MoFile::Text(Span span, std::string& decoded) const {
  std::string_view raw = Raw(span);
  if (IsWellFormedUtf8(raw)) return raw;
  decoded = DecodeUtf8(raw);
  return decoded;
}

MoFile::Entry MoFile::EntryAt(std::size_t index) const {
  const Stored& entry = entries_.at(index);
  return {DecodeUtf8(Raw(entry.original)), DecodeUtf8(Raw(entry.translation))};
}

std::vector<std::size_t> MoFile::OrderByOriginal() const {
  std::vector<std::size_t> order(entries_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    const Stored &left = entries_[a], &right = entries_[b];
    if (left.originalWellFormed && right.originalWellFormed) return Raw(left.original) < Raw(right.original);
    return CompareDecodedUtf8(Raw(left.original), Raw(right.original)) < 0;
  });
  return order;
}

std::optional<std::string> MoFile::Find(std::string_view original) const {
  if (slots_.empty()) return std::nullopt;
  std::uint64_t held = slots_[SlotOf(original, HashText(original))];
  if (held == 0) return std::nullopt;
  return DecodeUtf8(Raw(entries_[(held & ~kHashBits) - 1].translation));
}

std::string MoFile::Query(std::string_view original) const {
  if (auto found = Find(original)) return std::move(*found);
  return std::string(original);
}

std::uint32_t MoFile::_ReverseBytes(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

}  // namespace Runtime
