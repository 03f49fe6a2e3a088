#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cards/card_types.h"

namespace handeval {

// A five-card hand's strength as one integer, so that hands compare with < and tie with ==:
// (type + 1) << 20, then the five numbers as nibbles in comparison order (larger group first,
// higher number first). In a straight or straight flush the wheel A-2-3-4-5 keeps all five nibbles
// zero, which ranks it below every other run. No valid hand (fewer or more cards) is 0.
using HandValue = uint32_t;

inline constexpr int kTypeShift = 20;
inline constexpr uint32_t kWheelMask = (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 14);

inline E_NN_TYPE TypeOf(HandValue value) {
  return static_cast<E_NN_TYPE>(static_cast<int>(value >> kTypeShift) - 1);
}
inline HandValue MakeValue(E_NN_TYPE type, uint32_t numbers) {
  return (static_cast<uint32_t>(static_cast<int>(type) + 1) << kTypeShift) | numbers;
}
inline uint32_t PackNumbers(uint32_t n1, uint32_t n2, uint32_t n3, uint32_t n4, uint32_t n5) {
  return n1 << 16 | n2 << 12 | n3 << 8 | n4 << 4 | n5;
}
inline bool IsRunType(E_NN_TYPE type) {
  return type == E_NN_TYPE::NN_TYPE_NN_STRAIGHT || type == E_NN_TYPE::NN_TYPE_NN_FLUSH;
}

// How many cards carry each number (the low nibble, 0 to 15).
using NumberCounts = std::array<int, 16>;

// Value of exactly five cards of any encoding (repeated cards included).
HandValue FiveCardValue(const int32_t* cards);

// The five numbers a value stands for (none for an invalid hand).
NumberCounts CountsOf(HandValue value);
NumberCounts CountsOf(const vecc_t& cards);

// The hand key: the type's name, then one letter per card ("a" for 2 ... "m" for ace), grouped by
// number, smaller groups first, then lower numbers first.
std::string HandKey(E_NN_TYPE type, const NumberCounts& counts);

}  // namespace handeval
