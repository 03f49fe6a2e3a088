#pragma once

#include <array>
#include <cstdint>

#include "cards/best_hand.h"
#include "cards/board_eval.h"
#include "cards/card_types.h"

namespace handeval {

// Calls f(value) for every two-card holding (card j, card i), j before i, of candidates, with the
// value of its best hand on the board, in that order. Deck cards that neither repeat nor lie on a
// board of three to five cards take the table path; anything else is evaluated hand by hand.
template <typename F>
void ForEachHoldingValue(const vecc_t& candidates, const vecc_t& board, F&& f) {
  uint64_t boardSet = 0, candidateSet = 0;
  const bool tabled = board.size() >= 3 && board.size() <= 5 && DeckCardSet(board, boardSet) &&
                      DeckCardSet(candidates, candidateSet) && (boardSet & candidateSet) == 0;
  const int n = static_cast<int>(candidates.size());
  if (!tabled) {
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) f(BestHand({candidates[j], candidates[i]}, board, nullptr));
    return;
  }
  const BoardEvaluator evaluator(board);
  std::array<int, 52> ranks{};  // distinct deck cards: at most 52
  std::array<uint32_t, 52> suited{};
  for (int k = 0; k < n; ++k) {
    ranks[k] = BoardEvaluator::Rank(candidates[k]);
    suited[k] = evaluator.SuitedBit(candidates[k]);
  }
  for (int j = 0; j < n; ++j)
    for (int i = j + 1; i < n; ++i) f(evaluator.Value(ranks[j], ranks[i], suited[j] | suited[i]));
}

}  // namespace handeval
