#pragma once

#include <cstdint>
#include <deque>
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
// Texts are views into the file's bytes as read (or into their decoded copies where a string is
// not well-formed UTF-8), so a catalogue is neither copied nor moved; it is shared by pointer.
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

  struct Entry {
    std::string_view original;
    std::string_view translation;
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

  // The translation stored for `original`, or `original` itself (then viewing the argument's text).
  std::string_view Query(std::string_view original) const;
  // The translation stored for `original`, if there is one.
  std::optional<std::string_view> Find(std::string_view original) const;

  static std::uint32_t _ReverseBytes(std::uint32_t value);

  const std::map<std::string, std::string>& headers() const { return headers_; }
  // The original/translation pairs in file order.
  const std::vector<Entry>& translations() const { return entries_; }
  const std::string& path() const { return path_; }

 private:
  void ReadEntries();
  void AddEntry(std::string_view original, std::string_view translation);
  void AddHeaders(std::string_view metadata);
  // The slot of `original` in the index: its entry's, or the empty one where it would go.
  std::size_t SlotOf(std::string_view original, std::uint64_t hash) const;
  // Up to `length` bytes at `offset` (fewer, or none, past the end of the file), as UTF-8 text.
  std::string_view ReadString(std::int32_t offset, std::int32_t length);

  std::map<std::string, std::string> headers_;
  std::vector<Entry> entries_;
  // Open addressing: the high half of the original's hash above the entry index + 1; 0 when empty.
  std::vector<std::uint64_t> slots_;
  std::string path_;
  std::string bytes_;                // the file as read
  std::deque<std::string> decoded_;  // strings that needed replacement characters
};

}  // namespace Runtime
