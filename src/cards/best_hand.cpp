/*
 * Finds the strongest five-card hand by brute force: it joins the two card lists, scores each way
 * of leaving out the surplus cards and keeps the best score with its cards.
 */
#include "cards/best_hand.h"

#include <array>

namespace handeval {
namespace {

// The combined cards without the ones at skip1 and skip2 (either may lie past the end).
std::array<int32_t, 5> Candidate(const std::array<int32_t, 7>& all, int size, int skip1, int skip2) {
  // The skips must leave no more than five cards, since the writes to out are unchecked.
  std::array<int32_t, 5> out{};
  int n = 0;
  for (int k = 0; k < size; ++k)
    if (k != skip1 && k != skip2) out[n++] = all[k];
  return out;
}

}  // namespace

HandValue BestHand(const vecc_t& privateCards, const vecc_t& community, vecc_t* best) {
  if (best) best->clear();
  const int size = static_cast<int>(community.size() + privateCards.size());
  if (size < 5 || size > 7) return 0;
  std::array<int32_t, 7> all{};
  int n = 0;
  // Community cards go first; this order decides which candidates are tried first, and so which
  // wins a tie.
  for (int32_t card : community) all[n++] = card;
  for (int32_t card : privateCards) all[n++] = card;

  HandValue bestValue = 0;
  std::array<int32_t, 5> bestCards{};
  auto consider = [&](int skip1, int skip2) {
    const std::array<int32_t, 5> candidate = Candidate(all, size, skip1, skip2);
    const HandValue value = FiveCardValue(candidate.data());
    // Strictly greater, so an equal later candidate does not replace the earlier one.
    if (value > bestValue) {
      bestValue = value;
      bestCards = candidate;
    }
  };
  // Both skips lie past the last index, 4, so all five cards stay.
  if (size == 5) consider(5, 6);
  if (size == 6)
    for (int i = 0; i < 6; ++i) consider(i, 6);
  // Tries 21 pairs, starting with 0 and 1 left out, which scores cards 2 to 6.
  if (size == 7)
    for (int i = 0; i < 7; ++i)
      for (int j = i + 1; j < 7; ++j) consider(i, j);
  if (best) best->assign(bestCards.begin(), bestCards.end());
  return bestValue;
}

}  // namespace handeval
