#include "cards/hand_tool.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "cards/card_instensity_utils.h"
#include "cards/card_text.h"

namespace {

[[noreturn]] void Refuse(const std::string& message) { throw HandInputError(message); }

std::string Counted(size_t count) { return std::to_string(count) + (count == 1 ? " card" : " cards"); }

// Called once the lists hold no more than a deck, so sorting their copy is cheap.
void CheckDistinct(std::initializer_list<const vecc_t*> lists) {
  vecc_t all;
  for (const vecc_t* list : lists) all.insert(all.end(), list->begin(), list->end());
  std::sort(all.begin(), all.end());
  const auto twice = std::adjacent_find(all.begin(), all.end());
  if (twice != all.end()) Refuse("card " + FormatCard(*twice) + " is given twice");
}

}  // namespace

void CheckEvalCards(const vecc_t& hand, const vecc_t& board) {
  const size_t total = hand.size() + board.size();
  if (total < 5 || total > 7) Refuse("hand and board need 5 to 7 cards in all, got " + std::to_string(total));
  CheckDistinct({&hand, &board});
}

void CheckStrengthCase(const StrengthCase& c) {
  const size_t unseen = c.unseen ? c.unseen->size() : 0;
  if (c.hand.size() + c.board.size() + unseen > CardInstensityUtils::CONST_CARD_NUM)
    Refuse("more cards than the deck's " + std::to_string(CardInstensityUtils::CONST_CARD_NUM) + ": " +
           Counted(c.hand.size()) + " in the hand, " + Counted(c.board.size()) + " on the board, " +
           Counted(unseen) + " unseen");
  if (c.hand.size() != 2) Refuse("the hand needs 2 cards, got " + std::to_string(c.hand.size()));
  if (c.board.size() == 1 || c.board.size() == 2 || c.board.size() > 5)
    Refuse("the board needs none or 3 to 5 cards, got " + std::to_string(c.board.size()));
  if (c.unseen)
    CheckDistinct({&c.hand, &c.board, &*c.unseen});
  else
    CheckDistinct({&c.hand, &c.board});
}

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
