#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

// A compiled gettext catalogue (.mo, little-endian form), read whole into memory once.
// Every entry is one raw original/translation pair: a context keeps its text and the "\x04"
// separator, plural forms stay joined by NUL characters, so a look-up matches only the same text.
// The metadata entry (empty original, non-empty translation) is split into header fields.
//
// Entries are kept as places in the file's bytes; a text that is not well-formed UTF-8 is decoded
// only while it is used, so however many entries share or overlap the same bytes, the catalogue
// holds little more than the file. It is neither copied nor moved; it is shared by pointer.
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
    std::size_t size() const { return file_.entries_.size(); }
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
  // The translation stored for `original`, if there is one.
  std::optional<std::string> Find(std::string_view original) const;

  static std::uint32_t _ReverseBytes(std::uint32_t value);

  const std::map<std::string, std::string>& headers() const { return headers_; }
  // The original/translation pairs in file order.
  Translations translations() const { return Translations(*this); }
  // Positions in translations() ordered by their originals as byte strings.
  std::vector<std::size_t> OrderByOriginal() const;
  const std::string& path() const { return path_; }

 private:
  // Where a text lies in bytes_, already cut to the end of the file.
  struct Span {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
  };
  struct Stored {
    Span original;
    Span translation;
    bool originalWellFormed = true;  // so look-ups compare it in place
  };

  void ReadEntries();
  void AddEntry(const TranslationInfo& info);
  void AddHeaders(std::string_view metadata);
  // The slot of `original` in the index: its entry's, or the empty one where it would go.
  std::size_t SlotOf(std::string_view original, std::uint64_t hash) const;
  bool OriginalIs(const Stored& entry, std::string_view original) const;
  // Up to `length` bytes at `offset` (fewer, or none, past the end of the file).
  Span ReadString(std::int32_t offset, std::int32_t length) const;
  std::string_view Raw(Span span) const { return std::string_view(bytes_).substr(span.start, span.length); }
  // The text of `span` as UTF-8: its bytes when well-formed, else decoded into `decoded`.
  std::string_view Text(Span span, std::string& decoded) const;
  Entry EntryAt(std::size_t index) const;

  std::map<std::string, std::string> headers_;
  std::vector<Stored> entries_;
  // Open addressing: the high half of the original's hash above the entry index + 1; 0 when empty.
  std::vector<std::uint64_t> slots_;
  std::string path_;
  std::string bytes_;  // the file as read
};

}  // namespace Runtime
