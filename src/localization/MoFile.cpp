#include "localization/MoFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/log.h"
#include "engine/mapped_bytes.h"
#include "engine/regular_file.h"
#include "localization/SameBytes.h"
#include "localization/TextHash.h"
#include "localization/Utf8Text.h"

namespace Runtime {
namespace {

constexpr std::size_t kHeaderBytes = 20;  // magic, revision, N, O, T

// Entries may share bytes, so the texts a load walks can add up to far more than the file: past
// this many bytes (or twice the file, for a very large one) a catalogue is refused rather than let
// a small damaged file keep the load busy for minutes.
constexpr std::uint64_t kMostTextBytes = std::uint64_t{128} << 20;

std::uint64_t MostTextBytes(std::size_t fileSize) {
  return std::max<std::uint64_t>(kMostTextBytes, 2 * std::uint64_t{fileSize});
}

std::uint32_t ReadU32(std::string_view file, std::size_t at) {
  std::uint32_t value;
  std::memcpy(&value, file.data() + at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = MoFile::_ReverseBytes(value);
  return value;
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

std::uint64_t BigEndian8(const char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// a < b as byte strings, eight bytes a step: neighbours in a sorted table share short prefixes,
// too short to be worth a call to memcmp.
bool ComesBefore(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size()), at = 0;
  for (; at + 8 <= common; at += 8)
    if (std::uint64_t x = BigEndian8(a.data() + at), y = BigEndian8(b.data() + at); x != y) return x < y;
  for (; at < common; ++at)
    if (a[at] != b[at]) return static_cast<unsigned char>(a[at]) < static_cast<unsigned char>(b[at]);
  return a.size() < b.size();
}

}  // namespace

MoFile::MoFile(std::string moFilePath) : path_(std::move(moFilePath)) {}

std::shared_ptr<MoFile> MoFile::Load(const std::string& path) {
  auto file = std::make_shared<MoFile>(path);
  return file->Parse() == 0 ? file : nullptr;
}

int MoFile::Parse() {
  if (!engine::IsRegularFile(path_)) return -1;
  // Loading reads the tables and the originals, not every translation: pages come as they are read.
  bytes_ = std::make_shared<const engine::MappedBytes>(path_, engine::MappedBytes::Pages::WhenRead);
  file_ = bytes_->view();
  if (file_.size() < 4 || ReadU32(file_, 0) != LE_MAGIC) return -1;
  if (file_.size() < kHeaderBytes) throw std::runtime_error("file header cut short: " + path_);
  ReadEntries();
  return 0;
}

void MoFile::ReadEntries() {
  std::string_view file = file_;
  std::uint32_t revision = ReadU32(file, 4), count = ReadU32(file, 8);
  std::uint32_t originals = ReadU32(file, 12), translations = ReadU32(file, 16);
  if (engine::Log::Enabled())
    engine::Log::Info(fmt::format("{0} {1} {2} {3} {4}", LE_MAGIC, revision, count, originals, translations));
  originalsTable_ = TableAt(file, originals, count, "originals");
  translationsTable_ = TableAt(file, translations, count, "translations");
  // One pass over every entry, kept lean: it is most of what loading costs.
  bool sorted = true;
  // The bytes from the first original to the end of the last: msgfmt writes the originals one
  // after the other, so one scan of this run tells whether they are all ASCII.
  std::size_t originalsFrom = file.size(), originalsTo = 0;
  std::string_view previous;
  std::uint64_t textBytes = 0, mostTextBytes = MostTextBytes(file.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    TranslationInfo info = InfoAt(i);
    Span originalSpan = ReadString(info.orOffset, info.orLength);
    Span translationSpan = ReadString(info.trOffset, info.trLength);
    textBytes += originalSpan.length + (originalSpan.length == 0 ? translationSpan.length : 0);
    if (textBytes > mostTextBytes)
      throw std::runtime_error(
          fmt::format("texts sharing bytes add up to more than {} MiB: entry {}", mostTextBytes >> 20, i));
    std::string_view raw = Raw(originalSpan);
    sorted = sorted && (i == 0 || ComesBefore(previous, raw));
    previous = raw;
    if (originalSpan.length == 0 && translationSpan.length != 0) {
      std::string decoded;
      AddHeaders(Text(translationSpan, decoded));
      metadataAt_.push_back(i);
      continue;
    }
    if (originalSpan.length == 0) continue;
    originalsFrom = std::min<std::size_t>(originalsFrom, originalSpan.start);
    originalsTo = std::max<std::size_t>(originalsTo, originalSpan.start + originalSpan.length);
  }
  size_ = count - metadataAt_.size();
  illFormed_.assign(size_, false);
  // Anything else in that run (gaps, translations in between) only sends this to the entry by
  // entry check.
  if (originalsFrom < originalsTo && !IsAscii(file.substr(originalsFrom, originalsTo - originalsFrom)))
    sorted = MarkIllFormedOriginals() && sorted;
  translationForms_ = std::make_unique<std::atomic<std::uint8_t>[]>(count);
  if (sorted)
    fileTable_ = MoHashTable(file, count);
  else
    EnsureIndex(true);
}

bool MoFile::MarkIllFormedOriginals() {
  bool allWellFormed = true;
  for (std::size_t i = 0; i < size_; ++i) {
    TranslationInfo info = InfoAt(InFile(i));
    bool wellFormed = IsWellFormedUtf8(Raw(Clip(info.orOffset, info.orLength)));
    illFormed_[i] = !wellFormed;
    allWellFormed = allWellFormed && wellFormed;
  }
  return allWellFormed;
}

// More texts than this under one tag say that many originals share the sampled hash: the
// chance that a hash which tells them apart puts nine under one tag in a run of groups is nil.
constexpr std::size_t kMostComparedSampled = 8;

void MoFile::BuildIndex(bool refuseRepeats) const {
  MoIndex index = IndexOriginals(refuseRepeats, [](std::string_view text) { return HashTextSample(text); });
  wholeHash_ = index.MostCompared() > kMostComparedSampled;
  index_ = wholeHash_ ? IndexOriginals(refuseRepeats, [](std::string_view text) { return HashText(text); })
                      : std::move(index);
}

template <class Hash>
MoIndex MoFile::IndexOriginals(bool refuseRepeats, Hash hash) const {
  MoIndex index(size_);
  auto metadata = metadataAt_.begin();
  for (std::size_t inFile = 0, i = 0; i < size_; ++inFile) {
    if (metadata != metadataAt_.end() && *metadata == inFile) {
      ++metadata;
      continue;
    }
    TranslationInfo info = InfoAt(inFile);
    std::string decoded;
    Span originalSpan = Clip(info.orOffset, info.orLength);
    std::string_view original = Raw(originalSpan);
    bool illFormed = illFormed_[i++];
    if (illFormed) original = decoded = DecodeUtf8(original);
    auto same = [&](const MoIndexEntry& held) { return TextIs(held.original(), held.flagged(), original); };
    MoIndexEntry entry(originalSpan, Clip(info.trOffset, info.trLength), illFormed);
    // What look-ups through the file's table learned of the translation stays learned.
    std::uint8_t form = translationForms_[inFile].load(std::memory_order_relaxed);
    if (!index.Add(hash(original), entry, form, same) && refuseRepeats)
      throw std::runtime_error("repeated original text: " + std::string(original));
  }
  return index;
}

void MoFile::EnsureIndex(bool refuseRepeats) const {
  if (indexed_.load(std::memory_order_acquire)) return;
  std::call_once(indexOnce_, [this, refuseRepeats] {
    BuildIndex(refuseRepeats);
    indexed_.store(true, std::memory_order_release);
  });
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

bool MoFile::OriginalIs(std::uint32_t inFile, bool illFormed, std::string_view original) const {
  TranslationInfo info = InfoAt(inFile);
  return TextIs(Clip(info.orOffset, info.orLength), illFormed, original);
}

// Length first, which most texts that share a hash tag differ in. Inlined: a look-up's hit is
// mostly this.
[[gnu::always_inline]] inline bool MoFile::TextIs(Span span, bool illFormed,
                                                  std::string_view original) const {
  if (!illFormed)
    return span.length == original.size() &&
           SameBytes(file_.data() + span.start, original.data(), original.size());
  return CompareDecodedUtf8(Raw(span), original) == 0;
}

// Inlined: the load pass calls it for every entry.
[[gnu::always_inline]] inline MoFile::TranslationInfo MoFile::InfoAt(std::size_t inFile) const {
  auto field = [this](std::size_t at) { return static_cast<std::int32_t>(ReadU32(file_, at)); };
  std::size_t orAt = originalsTable_ + 8 * inFile, trAt = translationsTable_ + 8 * inFile;
  return {field(orAt + 4), field(orAt), field(trAt + 4), field(trAt)};
}

// Inlined: the load pass calls it for every entry.
[[gnu::always_inline]] inline MoFile::Span MoFile::ReadString(std::int32_t offset,
                                                              std::int32_t length) const {
  if (offset < 0 || length < 0)
    throw std::runtime_error(fmt::format("negative string offset or length ({}, {})", offset, length));
  return Clip(offset, length);
}

// Inlined: the load pass calls it for every entry.
[[gnu::always_inline]] inline MoFile::Span MoFile::Clip(std::int32_t offset, std::int32_t length) const {
  if (offset < 0 || length < 0) return {};
  auto start = static_cast<std::size_t>(offset);
  if (start >= file_.size()) return {};
  auto kept = std::min(static_cast<std::size_t>(length), file_.size() - start);
  return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(kept)};
}

MoFile::Stored MoFile::At(std::size_t index) const {
  TranslationInfo info = InfoAt(InFile(index));
  // Checked when loaded; the tables are read again from the mapping rather than kept.
  return {Clip(info.orOffset, info.orLength), Clip(info.trOffset, info.trLength), !illFormed_[index]};
}

std::size_t MoFile::InFile(std::size_t index) const {
  for (std::size_t metadata : metadataAt_) index += metadata <= index ? 1 : 0;
  return index;
}

std::string_view MoFile::Text(Span span, std::string& decoded) const {
  std::string_view raw = Raw(span);
  if (IsWellFormedUtf8(raw)) return raw;
  decoded = DecodeUtf8(raw);
  return decoded;
}

MoFile::Entry MoFile::EntryAt(std::size_t index) const {
  if (index >= size_) throw std::out_of_range("no catalogue entry " + std::to_string(index));
  Stored entry = At(index);
  return {DecodeUtf8(Raw(entry.original)), DecodeUtf8(Raw(entry.translation))};
}

std::vector<std::size_t> MoFile::OrderByOriginal() const {
  std::vector<std::size_t> order(size_);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    Stored left = At(a), right = At(b);
    if (left.originalWellFormed && right.originalWellFormed) return Raw(left.original) < Raw(right.original);
    return CompareDecodedUtf8(Raw(left.original), Raw(right.original)) < 0;
  });
  return order;
}

std::optional<std::uint32_t> MoFile::InFileTable(std::string_view original) const {
  // Past this many look-ups, building the index costs less than hashing each text byte by byte.
  if (tableLookups_.fetch_add(1, std::memory_order_relaxed) > size_ / 8) return std::nullopt;
  // A sorted catalogue has at most one metadata entry and only well-formed originals.
  return fileTable_.Find(original, [&](std::uint32_t inFile) {
    if (!metadataAt_.empty() && inFile == metadataAt_.front()) return false;
    return OriginalIs(inFile, false, original);
  });
}

// Inlined into Find and Query, so a look-up makes no call but its comparison's.
[[gnu::always_inline]] inline std::optional<MoFile::Found> MoFile::Locate(std::string_view original) const {
  if (!indexed_.load(std::memory_order_acquire)) {
    if (!fileTable_.empty())
      if (auto inFile = InFileTable(original)) {
        TranslationInfo info = InfoAt(*inFile);
        return Checked(Clip(info.trOffset, info.trLength), translationForms_[*inFile]);
      }
    // Loading found no repeats, so the index is built without looking for them.
    EnsureIndex(false);
  }
  const MoIndexEntry* entry =
      index_.Find(wholeHash_ ? HashText(original) : HashTextSample(original), [&](const MoIndexEntry& held) {
        // A hit reads the translation next: its bytes come in while the original is compared.
        __builtin_prefetch(file_.data() + held.translation().start);
        return TextIs(held.original(), held.flagged(), original);
      });
  if (!entry) return std::nullopt;
  return Checked(entry->translation(), index_.NoteOf(*entry));
}

[[gnu::always_inline]] inline MoFile::Found MoFile::Checked(Span translation,
                                                            std::atomic<std::uint8_t>& form) const {
  std::string_view raw = Raw(translation);
  std::uint8_t known = form.load(std::memory_order_relaxed);
  if (known == 0) form.store(known = IsWellFormedUtf8(raw) ? 1 : 2, std::memory_order_relaxed);
  return {raw, known == 1};
}

std::optional<MoTranslation> MoFile::Find(std::string_view original) const {
  auto found = Locate(original);
  if (!found) return std::nullopt;
  if (found->wellFormed) return MoTranslation::InPlace(found->bytes);
  return MoTranslation::Decoded(DecodeUtf8(found->bytes));
}

// Not through Find: the copy is made straight from the file's bytes.
std::string MoFile::Query(std::string_view original) const {
  auto found = Locate(original);
  if (!found) return std::string(original);
  return found->wellFormed ? std::string(found->bytes) : DecodeUtf8(found->bytes);
}

std::uint32_t MoFile::_ReverseBytes(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

}  // namespace Runtime
