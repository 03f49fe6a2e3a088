#pragma once

#include "cards/card_types.h"
#include "cards/hand_value.h"

namespace handeval {

// The best five of the community cards followed by the private cards (five to seven in all), chosen
// as the evaluator chooses them: the first strongest candidate, candidates in the order of the cards
// they leave out. Returns 0 and leaves best empty for any other number of cards.
HandValue BestHand(const vecc_t& privateCards, const vecc_t& community, vecc_t* best);

}  // namespace handeval
