#include "localization/MoIndex.h"

#include <bit>

#include "localization/TextHash.h"
#include "localization/Utf8Text.h"

namespace Runtime {

// At most two thirds full, so probe runs stay short (a hit reads 1.5 slots on average).
MoIndex::MoIndex(std::string_view file, std::size_t entries)
    : file_(file), slots_(std::bit_ceil(entries + entries / 2 + 1)) {}

bool MoIndex::Add(std::size_t entry, std::string_view decodedOriginal, MoSpan original, bool wellFormed,
                  MoSpan translation) {
  std::uint64_t hash = HashText(decodedOriginal);
  auto& slot = const_cast<Slot&>(SlotOf(decodedOriginal, hash));
  if (slot.entry != 0) return false;
  slot = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(entry + 1), original.start,
          original.length | (wellFormed ? 0 : kIllFormed), translation};
  return true;
}

std::optional<MoIndex::Hit> MoIndex::Find(std::string_view original) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = SlotOf(original, HashText(original));
  if (slot.entry == 0) return std::nullopt;
  return Hit{slot.entry - 1, slot.translation};
}

const MoIndex::Slot& MoIndex::SlotOf(std::string_view original, std::uint64_t hash) const {
  std::size_t mask = slots_.size() - 1;
  auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.entry == 0 || Holds(slot, tag, original)) return slot;
  }
}

// The length first: most texts that share a tag differ in it, and it needs no read of the file.
bool MoIndex::Holds(const Slot& slot, std::uint32_t tag, std::string_view original) const {
  if (slot.tag != tag) return false;
  if (slot.originalLength == original.size())
    return std::string_view(file_.data() + slot.originalStart, slot.originalLength) == original;
  if ((slot.originalLength & kIllFormed) == 0) return false;
  std::string_view raw = file_.substr(slot.originalStart, slot.originalLength & ~kIllFormed);
  return CompareDecodedUtf8(raw, original) == 0;
}

}  // namespace Runtime
