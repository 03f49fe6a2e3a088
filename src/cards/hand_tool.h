#pragma once

#include <optional>
#include <string_view>

#include "cards/card_types.h"

// The evaluator as the content tools use it.
struct HandEvaluation {
  E_NN_TYPE type = E_NN_TYPE::NN_TYPT_INVALID;
  vecc_t best;  // the best five, in the evaluator's order
};

// Best hand of the private cards with the community cards (five to seven in all).
HandEvaluation EvaluateHand(const vecc_t& hand, const vecc_t& board);

// One strength case as a text line: "HAND | BOARD | UNSEEN", the last two parts optional. A
// present but empty part is an empty list.
struct StrengthCase {
  vecc_t hand;
  vecc_t board;
  std::optional<vecc_t> unseen;
};
StrengthCase ParseStrengthCase(std::string_view line);

// The deck in its dealing order without the hand and board cards: the default candidate cards.
vecc_t UnseenCards(const vecc_t& hand, const vecc_t& board);
