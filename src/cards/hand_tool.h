#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

#include "cards/card_types.h"

// The evaluator as the content tools use it.
struct HandEvaluation {
  E_NN_TYPE type = E_NN_TYPE::NN_TYPT_INVALID;
  vecc_t best;  // the best five, in the evaluator's order
};

// Cards the tool cannot evaluate as given: a wrong count, a card given twice, more than a deck.
class HandInputError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Refuses (HandInputError) a hand and board of fewer than five or more than seven cards in all,
// or with a card given twice.
void CheckEvalCards(const vecc_t& hand, const vecc_t& board);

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

// Refuses (HandInputError) a case the estimate is not defined for: a hand of other than two cards,
// a board of one, two or more than five, a card given twice in the hand, board and unseen cards
// together, or more cards in all than the deck's 52. The count is checked before anything else,
// so a list of thousands of cards costs no more than reading it.
void CheckStrengthCase(const StrengthCase& c);

// The deck in its dealing order without the hand and board cards: the default candidate cards.
vecc_t UnseenCards(const vecc_t& hand, const vecc_t& board);
