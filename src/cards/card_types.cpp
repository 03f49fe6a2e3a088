#include "cards/card_types.h"

#include <array>
#include <string_view>

const int E_NN_CARD::NN_CARD_DIAMOND = 0x00;
const int E_NN_CARD::NN_CARD_CLUB = 0x10;
const int E_NN_CARD::NN_CARD_HEART = 0x20;
const int E_NN_CARD::NN_CARD_SPADE = 0x30;
const int E_NN_CARD::NN_CARD_KING = 0x40;

vecc_t FreshDeck() {
  vecc_t deck;
  for (int number = 2; number <= 14; ++number)
    for (int suit : {E_NN_CARD::NN_CARD_DIAMOND, E_NN_CARD::NN_CARD_CLUB, E_NN_CARD::NN_CARD_HEART,
                     E_NN_CARD::NN_CARD_SPADE})
      deck.push_back(suit | number);
  return deck;
}

std::string NNTypeName(E_NN_TYPE type) {
  static constexpr std::array<std::string_view, 11> names = {
      "NN_TYPT_INVALID",  "NN_TYPE_NN_N0",       "NN_TYPE_NN_1P",       "NN_TYPE_NN_2P",
      "NN_TYPE_NN_BOMB3", "NN_TYPE_NN_STRAIGHT", "NN_TYPE_NN_SAMEKIND", "NN_TYPE_NN_HULU",
      "NN_TYPE_NN_BOMB4", "NN_TYPE_NN_FLUSH",    "NN_TYPE_NN_KING"};
  const int index = static_cast<int>(type) + 1;
  if (index < 0 || index >= static_cast<int>(names.size())) return std::to_string(static_cast<int>(type));
  return std::string(names[index]);
}
