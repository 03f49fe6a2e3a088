#include "cards/hand_tool.h"

#include <algorithm>

#include "cards/card_instensity_utils.h"
#include "cards/card_text.h"

HandEvaluation EvaluateHand(const vecc_t& hand, const vecc_t& board) {
  HandEvaluation evaluation;
  CardInstensityUtils utils;
  evaluation.type = utils.getnn(hand, board, evaluation.best);
  return evaluation;
}

StrengthCase ParseStrengthCase(std::string_view line) {
  StrengthCase parsed;
  const size_t first = line.find('|');
  parsed.hand = ParseCards(line.substr(0, first));
  if (first == std::string_view::npos) return parsed;
  const std::string_view rest = line.substr(first + 1);
  const size_t second = rest.find('|');
  parsed.board = ParseCards(rest.substr(0, second));
  if (second != std::string_view::npos) parsed.unseen = ParseCards(rest.substr(second + 1));
  return parsed;
}

vecc_t UnseenCards(const vecc_t& hand, const vecc_t& board) {
  vecc_t unseen = FreshDeck();
  std::erase_if(unseen, [&](int32_t card) {
    return std::find(hand.begin(), hand.end(), card) != hand.end() ||
           std::find(board.begin(), board.end(), card) != board.end();
  });
  return unseen;
}
