#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Runtime {

// The hash table a catalogue may carry (header fields at 20 and 24: its size and offset): slots
// of entry number + 1, 0 for an empty slot, placed by the gettext string hash of the original up
// to its first NUL, with double hashing. Its offers are only candidates: a caller checks each
// against the text, so a damaged table can make a look-up miss but never answer wrongly.
class MoHashTable {
 public:
  MoHashTable() = default;
  // No table when the header's fields do not describe one inside the file.
  MoHashTable(std::string_view file, std::uint32_t entries);

  bool empty() const { return size_ == 0; }

  // The first entry number the table offers for `text` that `isEntry` accepts; nothing when the
  // table reaches an empty slot (or has been walked whole) first.
  template <class IsEntry>
  std::optional<std::uint32_t> Find(std::string_view text, IsEntry&& isEntry) const {
    if (empty()) return std::nullopt;
    std::uint32_t hash = Hash(text);
    std::uint32_t slot = hash % size_, step = 1 + hash % (size_ - 2);
    for (std::uint32_t probes = 0; probes < size_; ++probes) {
      std::uint32_t held = Slot(slot);
      if (held == 0) return std::nullopt;
      if (held <= entries_ && isEntry(held - 1)) return held - 1;
      slot = slot >= size_ - step ? slot - (size_ - step) : slot + step;
    }
    return std::nullopt;
  }

  // The gettext string hash (hashpjw on 32 bits) of `text` up to its first NUL.
  static std::uint32_t Hash(std::string_view text);

 private:
  std::uint32_t Slot(std::uint32_t slot) const;

  std::string_view table_;
  std::uint32_t size_ = 0;
  std::uint32_t entries_ = 0;
};

}  // namespace Runtime
