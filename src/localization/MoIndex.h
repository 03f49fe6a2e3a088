#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Runtime {

// Where a text lies in a catalogue's bytes, already cut to the end of the file.
struct MoSpan {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
};

// The index of a catalogue's originals: open addressing with linear probing, each slot holding
// all a look-up needs (a tag of the original's hash, the entry, where its two texts lie), so a
// hit reads one slot and the original it compares, and a miss mostly one slot. Originals that
// are not well-formed UTF-8 are indexed by their decoded form and compared decoded.
class MoIndex {
 public:
  struct Hit {
    std::size_t entry;
    MoSpan translation;
  };

  MoIndex() = default;
  // Room for `entries` entries of `file`.
  MoIndex(std::string_view file, std::size_t entries);

  // Adds entry `entry`, its original (decoded, `wellFormed` when that is its raw bytes) and its
  // translation; false, adding nothing, when an entry with the same original is there already.
  bool Add(std::size_t entry, std::string_view decodedOriginal, MoSpan original, bool wellFormed,
           MoSpan translation);
  // The entry whose original (decoded) is `original`, if any.
  std::optional<Hit> Find(std::string_view original) const;

 private:
  static constexpr std::uint32_t kIllFormed = 0x80000000u;  // in originalLength: compare decoded

  struct Slot {
    std::uint32_t tag = 0;    // the high half of the original's hash
    std::uint32_t entry = 0;  // entry + 1; 0 when the slot is empty
    std::uint32_t originalStart = 0;
    std::uint32_t originalLength = 0;  // with kIllFormed for an original that is not well-formed
    MoSpan translation;
  };

  // The slot holding `original`, or the empty one where it would go.
  const Slot& SlotOf(std::string_view original, std::uint64_t hash) const;
  bool Holds(const Slot& slot, std::uint32_t tag, std::string_view original) const;

  std::string_view file_;
  std::vector<Slot> slots_;
};

}  // namespace Runtime
