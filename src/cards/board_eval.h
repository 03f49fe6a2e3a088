#pragma once

#include <array>
#include <cstdint>

#include "cards/card_types.h"
#include "cards/hand_value.h"

namespace handeval {

// One of the 52 deck cards (number 2 to 14, suit diamond to spade).
inline bool IsDeckCard(int32_t card) {
  return card >= 0 && card < 0x40 && (card & 0xf) >= 2 && (card & 0xf) <= 14;
}

// Deck cards as a 64-bit set (bit = card integer); false when a card is not a deck card or repeats.
bool DeckCardSet(const vecc_t& cards, uint64_t& set);

// Best-hand values of a board of three to five distinct deck cards plus any two further deck cards.
// The rank-only value of the board with every pair of numbers is worked out up front, so adding a
// holding costs one lookup, plus one more in the flush table when the board holds three of a suit.
class BoardEvaluator {
 public:
  explicit BoardEvaluator(const vecc_t& board);

  static int Rank(int32_t card) { return (card & 0xf) - 2; }
  // The bit a card adds to the board's flush suit (0 for the other suits).
  uint32_t SuitedBit(int32_t card) const { return (card >> 4) == flushSuit_ ? 1u << Rank(card) : 0; }

  HandValue Value(int rank1, int rank2, uint32_t suitedBits) const {
    const HandValue plain = pairValues_[rank1 * 13 + rank2];
    const HandValue flush = flushValues_[flushMask_ | suitedBits];
    return plain > flush ? plain : flush;
  }
  // Holdings that beat the value `player` among the candidates (each a deck card off the board).
  int CountBeating(const vecc_t& candidates, HandValue player) const;

  HandValue Value(int32_t card1, int32_t card2) const {
    return Value(Rank(card1), Rank(card2), SuitedBit(card1) | SuitedBit(card2));
  }

 private:
  std::array<HandValue, 13 * 13> pairValues_{};
  const HandValue* flushValues_;
  int flushSuit_ = 4;  // the suit with three or more board cards; 4 when there is none
  uint32_t flushMask_ = 0;
};

}  // namespace handeval
