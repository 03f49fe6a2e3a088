#include "cards/hand_value.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace handeval {
namespace {

struct FiveCardShape {
  uint32_t mask = 0;  // bit n set for each number n present
  int most = 0;
  bool sameSuit = true;
};

bool IsRun(const FiveCardShape& shape) {
  if (std::popcount(shape.mask) != 5) return false;
  if ((shape.mask & ~kWheelMask) == 0) return true;
  return std::bit_width(shape.mask) - std::countr_zero(shape.mask) - 1 <= 4;
}

E_NN_TYPE TypeOfShape(const FiveCardShape& shape) {
  const bool run = IsRun(shape);
  const int distinct = std::popcount(shape.mask);
  const bool royal = (shape.mask & (1u << 14)) && (shape.mask & (1u << 13));
  if (shape.sameSuit && run) return royal ? E_NN_TYPE::NN_TYPE_NN_KING : E_NN_TYPE::NN_TYPE_NN_FLUSH;
  if (shape.most >= 4) return E_NN_TYPE::NN_TYPE_NN_BOMB4;
  if (distinct < 3) return E_NN_TYPE::NN_TYPE_NN_HULU;
  if (shape.sameSuit) return E_NN_TYPE::NN_TYPE_NN_SAMEKIND;
  if (run) return E_NN_TYPE::NN_TYPE_NN_STRAIGHT;
  if (shape.most >= 3) return E_NN_TYPE::NN_TYPE_NN_BOMB3;
  if (distinct < 4) return E_NN_TYPE::NN_TYPE_NN_2P;
  if (shape.most >= 2) return E_NN_TYPE::NN_TYPE_NN_1P;
  return E_NN_TYPE::NN_TYPE_NN_N0;
}

}  // namespace

HandValue FiveCardValue(const int32_t* cards) {
  NumberCounts counts{};
  FiveCardShape shape;
  const int suit = cards[0] & 0xf0;
  for (int i = 0; i < 5; ++i) {
    const int number = cards[i] & 0xf;
    shape.most = std::max(shape.most, ++counts[number]);
    shape.mask |= 1u << number;
    shape.sameSuit = shape.sameSuit && (cards[i] & 0xf0) == suit;
  }
  const E_NN_TYPE type = TypeOfShape(shape);
  if (IsRunType(type) && shape.mask == kWheelMask) return MakeValue(type, 0);

  // Order by group size, then number, both descending.
  std::array<int, 5> keys{};
  for (int i = 0; i < 5; ++i) keys[i] = counts[cards[i] & 0xf] << 4 | (cards[i] & 0xf);
  std::sort(keys.begin(), keys.end(), std::greater<>());
  uint32_t numbers = 0;
  for (int key : keys) numbers = numbers << 4 | (key & 0xf);
  return MakeValue(type, numbers);
}

NumberCounts CountsOf(HandValue value) {
  NumberCounts counts{};
  const E_NN_TYPE type = TypeOf(value);
  if (type == E_NN_TYPE::NN_TYPT_INVALID) return counts;
  if (IsRunType(type) && (value & ((1u << kTypeShift) - 1)) == 0) {
    for (int number : {2, 3, 4, 5, 14}) counts[number] = 1;
    return counts;
  }
  for (int shift = 16; shift >= 0; shift -= 4) ++counts[(value >> shift) & 0xf];
  return counts;
}

NumberCounts CountsOf(const vecc_t& cards) {
  NumberCounts counts{};
  for (int32_t card : cards) ++counts[card & 0xf];
  return counts;
}

std::string HandKey(E_NN_TYPE type, const NumberCounts& counts) {
  std::string key = NNTypeName(type);
  const int largest = *std::max_element(counts.begin(), counts.end());
  for (int size = 1; size <= largest; ++size)
    for (int number = 0; number < static_cast<int>(counts.size()); ++number)
      if (counts[number] == size) key.append(size, static_cast<char>('a' + number - 2));
  return key;
}

}  // namespace handeval
