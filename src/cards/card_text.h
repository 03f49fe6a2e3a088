#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cards/card_types.h"

// A card text that is neither rank and suit nor a card integer; the message names it.
class CardTextError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A rank (2-9, T, J, Q, K, A) followed by a suit (d, c, h, s), as "Kh"; or the card integer itself,
// decimal or 0x hex, 0 to 255.
int32_t ParseCard(std::string_view text);
// Cards separated by spaces or commas; an empty text is an empty list.
vecc_t ParseCards(std::string_view text);

// Deck cards as rank and suit; any other integer as 0x hex.
std::string FormatCard(int32_t card);
std::string FormatCards(const vecc_t& cards);
