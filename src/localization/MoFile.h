#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localization/MoHashTable.h"
#include "localization/MoIndex.h"
#include "localization/MoTranslation.h"

namespace engine {
class MappedBytes;
}

namespace Runtime {

// A compiled gettext catalogue (.mo, little-endian form), mapped into memory once (see
// engine/mapped_bytes.h: the app replaces files by renaming new ones over them, so the mapped file
// never changes under the reader).
// Every entry is one raw original/translation pair: a context keeps its text and the "\x04"
// separator, plural forms stay joined by NUL characters, so a look-up matches only the same text.
// The metadata entry (empty original, non-empty translation) is split into header fields.
//
// Entries stay where the file's string tables put them, read again when used; a text that is not
// well-formed UTF-8 is decoded only while it is used, so however many entries share or overlap the
// same bytes, the catalogue holds little more than its index. It is neither copied nor moved; it
// is shared by pointer.
//
// Loading walks every entry once, as it must to refuse a repeated original. When the originals
// come sorted and well-formed, as msgfmt writes them, none can repeat and the index of originals
// waits: the first look-ups go through the file's own hash table, each offer checked against the
// text, and the index is built on the first miss there (a damaged table only misses) or once
// enough look-ups have paid for it. Otherwise the index is built while loading, which is where a
// repeated original is found. The index is built on the sampled hash (TextHash.h), or on the
// whole texts when many originals share it. Translations are checked for well-formed UTF-8 on
// first use.
class MoFile {
 public:
  static constexpr std::uint32_t LE_MAGIC = 2500072158u;  // 0x950412DE
  static constexpr std::uint32_t BE_MAGIC = 3725722773u;  // 0xDE120495, declared only: not accepted

  // Where one entry's two strings lie in the file.
  struct TranslationInfo {
    std::int32_t orOffset = 0;
    std::int32_t orLength = 0;
    std::int32_t trOffset = 0;
    std::int32_t trLength = 0;
  };

  // One pair, decoded.
  struct Entry {
    std::string original;
    std::string translation;
  };

  // The pairs in file order, each decoded when it is reached.
  class Translations {
   public:
    class Iterator {
     public:
      Iterator(const MoFile& file, std::size_t index) : file_(&file), index_(index) {}
      Entry operator*() const { return file_->EntryAt(index_); }
      Iterator& operator++() { return ++index_, *this; }
      bool operator==(const Iterator& other) const { return index_ == other.index_; }

     private:
      const MoFile* file_;
      std::size_t index_;
    };

    explicit Translations(const MoFile& file) : file_(file) {}
    std::size_t size() const { return file_.size_; }
    bool empty() const { return size() == 0; }
    Entry operator[](std::size_t index) const { return file_.EntryAt(index); }
    Iterator begin() const { return {file_, 0}; }
    Iterator end() const { return {file_, size()}; }

   private:
    const MoFile& file_;
  };

  // Nothing is read until Parse.
  explicit MoFile(std::string moFilePath);
  MoFile(const MoFile&) = delete;
  MoFile& operator=(const MoFile&) = delete;

  // 0 when read; -1 when no file exists or it does not start with LE_MAGIC. Throws
  // std::runtime_error for a header line without a colon, a repeated original or header name, a
  // truncated file header or string table, or a negative string offset or length.
  int Parse();
  // The parsed catalogue, or null when Parse gave -1; Parse's exceptions pass through.
  static std::shared_ptr<MoFile> Load(const std::string& path);

  // The translation stored for `original`, or `original` itself.
  std::string Query(std::string_view original) const;
  // The translation stored for `original`, if there is one: in place in the mapped file unless it
  // needs decoding.
  std::optional<MoTranslation> Find(std::string_view original) const;

  static std::uint32_t _ReverseBytes(std::uint32_t value);

  const std::map<std::string, std::string>& headers() const { return headers_; }
  // The original/translation pairs in file order.
  Translations translations() const { return Translations(*this); }
  // Positions in translations() ordered by their originals as byte strings.
  std::vector<std::size_t> OrderByOriginal() const;
  const std::string& path() const { return path_; }

 private:
  using Span = MoSpan;
  struct Stored {
    Span original;
    Span translation;
    bool originalWellFormed = true;  // so look-ups compare it in place
  };

  void ReadEntries();
  // Notes which originals are not well-formed UTF-8; false when there is one.
  bool MarkIllFormedOriginals();
  // With `refuseRepeats`, a second entry with the same original throws; else the first one stays.
  // On the sampled hash unless that leaves texts far from home.
  void BuildIndex(bool refuseRepeats) const;
  // The index of the originals under `hash`.
  template <class Hash>
  MoIndex IndexOriginals(bool refuseRepeats, Hash hash) const;
  void EnsureIndex(bool refuseRepeats) const;
  // A translation's bytes and whether they are well-formed UTF-8.
  struct Found {
    std::string_view bytes;
    bool wellFormed;
  };
  // The translation of `original`, by the index or, while there is none, by the file's own table.
  std::optional<Found> Locate(std::string_view original) const;
  // The bytes of `translation` and whether they are well-formed UTF-8, learned on their first use
  // and kept in `form`: 1 when they are, 2 when not, 0 before.
  Found Checked(Span translation, std::atomic<std::uint8_t>& form) const;
  std::optional<std::uint32_t> InFileTable(std::string_view original) const;
  // Whether entry `inFile`'s original is `original`, compared decoded when `illFormed`.
  bool OriginalIs(std::uint32_t inFile, bool illFormed, std::string_view original) const;
  bool TextIs(Span span, bool illFormed, std::string_view original) const;
  void AddHeaders(std::string_view metadata);
  // What the file's string tables say of entry `inFile` (the metadata entries counted).
  TranslationInfo InfoAt(std::size_t inFile) const;
  // Up to `length` bytes at `offset` (fewer, or none, past the end of the file).
  Span ReadString(std::int32_t offset, std::int32_t length) const;
  // The same without the check: a negative offset or length gives nothing.
  Span Clip(std::int32_t offset, std::int32_t length) const;
  // Entry `index` of translations().
  Stored At(std::size_t index) const;
  // Where entry `index` of translations() is in the file.
  std::size_t InFile(std::size_t index) const;
  // Spans are cut to the file (Clip), so no check here.
  std::string_view Raw(Span span) const { return {file_.data() + span.start, span.length}; }
  // The text of `span` as UTF-8: its bytes when well-formed, else decoded into `decoded`.
  std::string_view Text(Span span, std::string& decoded) const;
  Entry EntryAt(std::size_t index) const;

  std::map<std::string, std::string> headers_;
  std::size_t size_ = 0;  // entries in translations()
  std::size_t originalsTable_ = 0, translationsTable_ = 0;
  std::vector<std::size_t> metadataAt_;  // the metadata entries' places in the file, ascending
  std::vector<bool> illFormed_;          // per entry: its original is not well-formed UTF-8
  mutable MoIndex index_;
  mutable bool wholeHash_ = false;  // the index hashes whole texts: many share the sampled hash
  mutable std::once_flag indexOnce_;
  mutable std::atomic<bool> indexed_{false};
  MoHashTable fileTable_;  // empty unless the originals need no index to load
  mutable std::atomic<std::size_t> tableLookups_{0};
  // Per entry of the file, what look-ups through the file's table learned of its translation
  // (Checked's `form`); the index keeps its own, seeded from these.
  std::unique_ptr<std::atomic<std::uint8_t>[]> translationForms_;
  std::string path_;
  std::shared_ptr<const engine::MappedBytes> bytes_;
  std::string_view file_;  // the bytes of the file
};

}  // namespace Runtime
