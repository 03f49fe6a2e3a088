#include "localization/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Runtime {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The range allowed for the byte after a lead byte; later bytes are always 80..BF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return InRange(second, 0xA0, 0xBF);
    case 0xED:
      return InRange(second, 0x80, 0x9F);
    case 0xF0:
      return InRange(second, 0x90, 0xBF);
    case 0xF4:
      return InRange(second, 0x80, 0x8F);
    default:
      return InRange(second, 0x80, 0xBF);
  }
}

// Bytes a sequence with this lead byte takes; 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (InRange(lead, 0xC2, 0xDF)) return 2;
  if (InRange(lead, 0xE0, 0xEF)) return 3;
  if (InRange(lead, 0xF0, 0xF4)) return 4;
  return 0;
}

// How many bytes from `at` form a well-formed sequence (its full length), or, when ill-formed,
// how many bytes the maximal subpart covers, as a negative count (at least one byte).
long Measure(std::string_view bytes, std::size_t at) {
  auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = SequenceLength(lead);
  if (length == 0) return -1;
  std::size_t taken = 1;
  for (; taken < length && at + taken < bytes.size(); ++taken) {
    auto next = static_cast<unsigned char>(bytes[at + taken]);
    bool fits = taken == 1 ? SecondByteFits(lead, next) : InRange(next, 0x80, 0xBF);
    if (!fits) break;
  }
  return taken == length ? static_cast<long>(length) : -static_cast<long>(taken);
}

bool AllAscii8(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

// The high bits of 64-byte blocks, OR-ed in four 16-byte lanes: independent ORs the compiler
// turns into vector instructions, for a long run such as a catalogue's whole string table.
std::uint64_t HighBitsOfBlocks(const unsigned char* data, std::size_t blocks) {
  using Lane = std::uint64_t __attribute__((vector_size(16)));
  Lane a{}, b{}, c{}, d{}, word;
  for (; blocks > 0; --blocks, data += 64) {
    std::memcpy(&word, data, 16), a |= word;
    std::memcpy(&word, data + 16, 16), b |= word;
    std::memcpy(&word, data + 32, 16), c |= word;
    std::memcpy(&word, data + 48, 16), d |= word;
  }
  Lane all = a | b | c | d;
  return all[0] | all[1];
}

}  // namespace

// No byte with its high bit set. Every byte is OR-ed in, 8 at a time (the last 8 overlapping the
// step before), with no branch per word: short texts are the common case.
bool IsAscii(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size();
  if (size < 8) {
    unsigned char any = 0;
    for (std::size_t i = 0; i < size; ++i) any |= data[i];
    return any < 0x80;
  }
  std::uint64_t any = HighBitsOfBlocks(data, size / 64), word;
  for (std::size_t at = size / 64 * 64; at + 8 <= size; at += 8)
    std::memcpy(&word, data + at, 8), any |= word;
  std::memcpy(&word, data + size - 8, 8);
  return ((any | word) & 0x8080808080808080ull) == 0;
}

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed prefix of `bytes`. ASCII runs and two-byte sequences (most
// non-Latin alphabets) take the short paths.
std::size_t WellFormedPrefix(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size(), at = 0;
  while (at < size) {
    if (at + 8 <= size && AllAscii8(data + at)) {
      at += 8;
      continue;
    }
    unsigned char lead = data[at];
    if (lead < 0x80) {
      ++at;
    } else if (lead >= 0xC2 && lead <= 0xDF && at + 1 < size && IsContinuation(data[at + 1])) {
      at += 2;
    } else {
      long step = Measure(bytes, at);
      if (step < 0) return at;
      at += static_cast<std::size_t>(step);
    }
  }
  return at;
}

// Walks the decoded form of some bytes one unit at a time: a well-formed sequence as it stands,
// an ill-formed subpart as one replacement character.
class DecodedUnits {
 public:
  explicit DecodedUnits(std::string_view bytes) : bytes_(bytes) {}
  // The next unit's bytes; empty at the end.
  std::string_view Next() {
    if (at_ >= bytes_.size()) return {};
    long step = Measure(bytes_, at_);
    auto taken = static_cast<std::size_t>(step > 0 ? step : -step);
    std::string_view unit = step > 0 ? bytes_.substr(at_, taken) : kReplacement;
    at_ += taken;
    return unit;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
  return IsAscii(bytes) || WellFormedPrefix(bytes) == bytes.size();
}

std::string DecodeUtf8(std::string_view bytes) {
  std::size_t good = WellFormedPrefix(bytes);
  if (good == bytes.size()) return std::string(bytes);
  std::string out(bytes.substr(0, good));
  std::size_t at = good;
  while (at < bytes.size()) {
    long step = Measure(bytes, at);
    if (step > 0) {
      out.append(bytes.substr(at, static_cast<std::size_t>(step)));
      at += static_cast<std::size_t>(step);
    } else {
      out.append(kReplacement);
      at += static_cast<std::size_t>(-step);
    }
  }
  return out;
}

int CompareDecodedUtf8(std::string_view a, std::string_view b) {
  DecodedUnits left(a), right(b);
  std::string_view x = left.Next(), y = right.Next();
  while (!x.empty() && !y.empty()) {
    std::size_t common = std::min(x.size(), y.size());
    if (int order = x.substr(0, common).compare(y.substr(0, common)); order != 0) return order;
    x.remove_prefix(common), y.remove_prefix(common);
    if (x.empty()) x = left.Next();
    if (y.empty()) y = right.Next();
  }
  return x.empty() ? (y.empty() ? 0 : -1) : 1;
}

}  // namespace Runtime
