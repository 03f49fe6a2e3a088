#pragma once

#include <array>
#include <cstdint>

#include "cards/best_hand.h"
#include "cards/board_eval.h"
#include "cards/card_types.h"

namespace handeval {

// True when the table path can evaluate these cards on this board: a board of three to five
// distinct deck cards, and cards that neither repeat nor lie on the board.
inline bool TableApplies(const vecc_t& board, const vecc_t& cards) {
  uint64_t boardSet = 0, cardSet = 0;
  return board.size() >= 3 && board.size() <= 5 && DeckCardSet(board, boardSet) &&
         DeckCardSet(cards, cardSet) && (boardSet & cardSet) == 0;
}

// Calls f(value) for every two-card holding (card j, card i), j before i, of candidates, with the
// value of its best hand on the board, in that order. The evaluator, when given, must be the board's
// and the candidates must pass TableApplies; otherwise each holding is evaluated in full.
template <typename F>
void ForEachHoldingValue(const vecc_t& candidates, const vecc_t& board, const BoardEvaluator* evaluator,
                         F&& f) {
  const int n = static_cast<int>(candidates.size());
  if (!evaluator) {
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) f(BestHand({candidates[j], candidates[i]}, board, nullptr));
    return;
  }
  std::array<int, 52> ranks{};  // distinct deck cards: at most 52
  std::array<uint32_t, 52> suited{};
  for (int k = 0; k < n; ++k) {
    ranks[k] = BoardEvaluator::Rank(candidates[k]);
    suited[k] = evaluator->SuitedBit(candidates[k]);
  }
  for (int j = 0; j < n; ++j)
    for (int i = j + 1; i < n; ++i) f(evaluator->Value(ranks[j], ranks[i], suited[j] | suited[i]));
}

template <typename F>
void ForEachHoldingValue(const vecc_t& candidates, const vecc_t& board, F&& f) {
  if (TableApplies(board, candidates)) {
    const BoardEvaluator evaluator(board);
    ForEachHoldingValue(candidates, board, &evaluator, f);
  } else {
    ForEachHoldingValue(candidates, board, nullptr, f);
  }
}

}  // namespace handeval
