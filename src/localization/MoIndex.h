#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Runtime {

// Where a text lies in a catalogue's bytes, already cut to the end of the file.
struct MoSpan {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
};

// The index of a catalogue's originals by their hashes: open addressing with linear probing over
// eight-byte slots, half of them empty, so the whole index of a large catalogue stays in a core's
// cache and a miss mostly reads one slot. A slot holds the high half of the hash and the entry's
// number in the file; the texts stay in the file, where the caller's `holds` compares them.
class MoIndex {
 public:
  MoIndex() = default;
  // Room for `entries` entries.
  explicit MoIndex(std::size_t entries);

  // Adds entry `inFile` (flagged when its original is compared decoded) under `hash`; false,
  // adding nothing, when `holds(entry, flagged)` says an entry there has the same original.
  template <class Holds>
  bool Add(std::uint64_t hash, std::uint32_t inFile, bool flagged, Holds&& holds) {
    std::uint64_t& slot = slots_[PlaceOf(hash, holds)];
    if (slot != 0) return false;
    slot = (hash & kTagBits) | (flagged ? kFlag : 0) | (std::uint64_t{inFile} + 1);
    return true;
  }

  // The entry under `hash` that `holds(entry, flagged)` accepts, if any.
  template <class Holds>
  std::optional<std::uint32_t> Find(std::uint64_t hash, Holds&& holds) const {
    if (slots_.empty()) return std::nullopt;
    std::uint64_t slot = slots_[PlaceOf(hash, holds)];
    if (slot == 0) return std::nullopt;
    return static_cast<std::uint32_t>((slot & kEntryBits) - 1);
  }

 private:
  static constexpr std::uint64_t kTagBits = 0xFFFFFFFF00000000ull;
  static constexpr std::uint64_t kFlag = 0x80000000ull;
  static constexpr std::uint64_t kEntryBits = 0x7FFFFFFFull;

  // The slot holding what `holds` accepts under `hash`, or the empty one where it would go.
  template <class Holds>
  std::size_t PlaceOf(std::uint64_t hash, Holds& holds) const {
    // The low half of the hash scaled to the table, the high half its tag: independent bits.
    std::size_t size = slots_.size(), at = (std::uint64_t{static_cast<std::uint32_t>(hash)} * size) >> 32;
    for (;; at = at + 1 == size ? 0 : at + 1) {
      std::uint64_t slot = slots_[at];
      if (slot == 0) return at;
      if ((slot & kTagBits) == (hash & kTagBits) &&
          holds(static_cast<std::uint32_t>((slot & kEntryBits) - 1), (slot & kFlag) != 0))
        return at;
    }
  }

  std::vector<std::uint64_t> slots_;
};

}  // namespace Runtime
