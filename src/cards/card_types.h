#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Card integers: the suit in the high nibble, the number (2 to 14, ace high) in the low nibble.
class E_NN_CARD {
 public:
  E_NN_CARD() = delete;

  static const int NN_CARD_DIAMOND;
  static const int NN_CARD_CLUB;
  static const int NN_CARD_HEART;
  static const int NN_CARD_SPADE;
  static const int NN_CARD_KING;  // suit reserved for jokers; not part of the deck

  static int getNNType(int card) { return card & 0xf0; }
  static int getNNNum(int card) { return card & 0xf; }
  // Face cards and aces count 10.
  static int getNNValue(int card) { return getNNNum(card) < 10 ? getNNNum(card) : 10; }
};

using vecc_t = std::vector<int32_t>;

// A fresh 52-card deck: for each number from 2 to 14, its diamond, club, heart and spade.
vecc_t FreshDeck();

// Hand types; a larger value is a stronger type.
enum class E_NN_TYPE : int {
  NN_TYPT_INVALID = -1,
  NN_TYPE_NN_N0 = 0,
  NN_TYPE_NN_1P = 1,
  NN_TYPE_NN_2P = 2,
  NN_TYPE_NN_BOMB3 = 3,
  NN_TYPE_NN_STRAIGHT = 4,
  NN_TYPE_NN_SAMEKIND = 5,
  NN_TYPE_NN_HULU = 6,
  NN_TYPE_NN_BOMB4 = 7,
  NN_TYPE_NN_FLUSH = 8,
  NN_TYPE_NN_KING = 9,
};

// Classes of a two-card starting hand.
enum class E_NN_GUESS : int {
  NN_GUESS_INVALID = -1,
  NN_GUESS_1A = 1,
  NN_GUESS_1P = 2,
  NN_GUESS_AA = 3,
};

// The enumerator's name ("NN_TYPE_NN_HULU"), as hand keys and tools print it; a value outside the
// enumeration prints as its number.
std::string NNTypeName(E_NN_TYPE type);
