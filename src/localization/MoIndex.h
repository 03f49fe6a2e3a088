#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "localization/LoadWord.h"

namespace Runtime {

// Where a text lies in a catalogue's bytes, already cut to the end of the file.
struct MoSpan {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
};

// What the index keeps of an entry: where its original lies, so a hit compares it without the
// file's tables, and where its translation lies, so its bytes can be fetched while the original
// is compared, with a flag of the caller's.
class MoIndexEntry {
 public:
  MoIndexEntry() = default;
  MoIndexEntry(MoSpan original, MoSpan translation, bool flagged)
      : originalStart_(original.start),
        originalLength_(original.length | (flagged ? kFlag : 0)),
        translation_(translation) {}

  MoSpan original() const { return {originalStart_, originalLength_ & ~kFlag}; }
  MoSpan translation() const { return translation_; }
  bool flagged() const { return (originalLength_ & kFlag) != 0; }

  // Spans of a catalogue's file are shorter: its offsets and lengths are non-negative 32-bit numbers.
  static constexpr std::uint32_t kFlag = 0x80000000u;

 private:
  std::uint32_t originalStart_ = 0;
  std::uint32_t originalLength_ = 0;
  MoSpan translation_;
};

// The index of a catalogue's originals by their hashes: groups of eight slots, each slot with a
// tag byte from the hash (0 for an empty slot) beside the group's seven others, so one word tells
// which slots of a group may hold a text; a text lives in the first group from its home on that
// has room. About half the slots are empty, so a miss mostly reads one word of tags and stops,
// and a hit reads that word and one entry, whose text its caller compares. A look-up has few
// branches, none that a run of look-ups mispredicts often, so the processor runs several at once.
class MoIndex {
 public:
  MoIndex() = default;
  // Room for `entries` entries.
  explicit MoIndex(std::size_t entries);

  // Adds `entry` under `hash` with the caller's `note` of it; false, adding nothing, when
  // `same(held)` says an entry held there has the same original.
  template <class Same>
  bool Add(std::uint64_t hash, const MoIndexEntry& entry, std::uint8_t note, Same&& same) {
    std::size_t group = HomeOf(hash), compared = 0;
    std::uint8_t tag = TagOf(hash);
    for (;; group = Next(group)) {
      std::uint64_t tags = TagsOf(group);
      for (std::uint64_t match = Matches(tags, tag); match != 0; match &= match - 1, ++compared)
        if (same(entries_[SlotOf(group, match)])) return false;
      if (std::uint64_t empty = Matches(tags, 0); empty != 0) {
        std::size_t slot = SlotOf(group, empty);
        tags_[slot] = tag, entries_[slot] = entry, notes_[slot].store(note, std::memory_order_relaxed);
        mostCompared_ = compared > mostCompared_ ? compared : mostCompared_;
        return true;
      }
    }
  }

  // The entry under `hash` that `holds(entry)` accepts, or null.
  template <class Holds>
  const MoIndexEntry* Find(std::uint64_t hash, Holds&& holds) const {
    if (tags_.empty()) return nullptr;
    std::uint8_t tag = TagOf(hash);
    for (std::size_t group = HomeOf(hash);; group = Next(group)) {
      std::uint64_t tags = TagsOf(group);
      for (std::uint64_t match = Matches(tags, tag); match != 0; match &= match - 1)
        if (const MoIndexEntry& entry = entries_[SlotOf(group, match)]; holds(entry)) return &entry;
      if (Matches(tags, 0) != 0) return nullptr;
    }
  }

  // The caller's note of `entry`, one that Find gave: a byte to keep what it learns of the entry.
  std::atomic<std::uint8_t>& NoteOf(const MoIndexEntry& entry) const {
    return notes_[&entry - entries_.data()];
  }

  // The most texts under its tag that an addition compared its own with, as a look-up of it
  // will: one or two where the hash tells texts apart, however full the groups; more say that
  // many texts share a hash, which a stronger hash would tell apart.
  std::size_t MostCompared() const { return mostCompared_; }

 private:
  static constexpr std::size_t kGroup = 8;

  // The high byte of the hash, 0 made 1: 0 marks an empty slot.
  static std::uint8_t TagOf(std::uint64_t hash) {
    auto tag = static_cast<std::uint8_t>(hash >> 56);
    return tag == 0 ? 1 : tag;
  }
  // The low half of the hash scaled to the number of groups: bits independent of the tag's.
  std::size_t HomeOf(std::uint64_t hash) const {
    return static_cast<std::size_t>((std::uint64_t{static_cast<std::uint32_t>(hash)} * groups_) >> 32);
  }
  std::size_t Next(std::size_t group) const { return group + 1 == groups_ ? 0 : group + 1; }
  std::uint64_t TagsOf(std::size_t group) const {
    return LoadWord<std::uint64_t>(tags_.data() + group * kGroup);
  }
  // The high bit of each byte of `tags` equal to `tag`, exactly: no carry crosses a byte.
  static std::uint64_t Matches(std::uint64_t tags, std::uint8_t tag) {
    constexpr std::uint64_t kLows = 0x0101010101010101ull, kSevens = 0x7F7F7F7F7F7F7F7Full;
    std::uint64_t x = tags ^ (kLows * tag);
    return ~(((x & kSevens) + kSevens) | x | kSevens);
  }
  // The slot of the lowest candidate of `match` in `group`.
  static std::size_t SlotOf(std::size_t group, std::uint64_t match) {
    // Bytes in memory order: on a big-endian machine the first slot is the highest byte.
    std::size_t byte = IsLittleEndian() ? __builtin_ctzll(match) / 8 : 7 - __builtin_ctzll(match) / 8;
    return group * kGroup + byte;
  }
  static constexpr bool IsLittleEndian() { return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__; }

  std::size_t groups_ = 0;
  std::vector<std::uint8_t> tags_;
  std::vector<MoIndexEntry> entries_;
  std::unique_ptr<std::atomic<std::uint8_t>[]> notes_;  // per slot
  std::size_t mostCompared_ = 0;
};

}  // namespace Runtime
