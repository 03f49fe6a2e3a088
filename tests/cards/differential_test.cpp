#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cards/card_log_capture.h"
#include "cards/card_text.h"
#include "cards/reference/card_access.h"
#include "cards/reference/reference_cards.h"
#include "engine/address_sanitizer.h"

namespace {

using Access = CardInstensityUtilsTestAccess;

// The suite runs in parallel: the random cases are split into shards that ctest runs side by side.
constexpr int kShards = 32;
#if CARDSHELL_ADDRESS_SANITIZER
constexpr int kScale = 50;  // sanitized builds check a sample; the full counts run in the normal build
#else
constexpr int kScale = 1;
#endif
constexpr int kHandsPerSize = 1'000'000 / 3 / kShards / kScale + 1;
constexpr int kCallsPerStreet = 10'000 / kShards / kScale + 1;

vecc_t Shuffled(std::mt19937& rng) {
  vecc_t deck = FreshDeck();
  std::shuffle(deck.begin(), deck.end(), rng);
  return deck;
}

class Differential : public ::testing::TestWithParam<int> {
 protected:
  std::mt19937 rng_{static_cast<unsigned>(GetParam()) * 7919u + 17u};
  cardtest::LogOff logOff_;
};

std::string Describe(const vecc_t& hand, const vecc_t& board) {
  return "hand " + FormatCards(hand) + " board " + FormatCards(board);
}

TEST_P(Differential, BestHandOfFiveToSevenCardsMatchesReference) {
  for (int size = 5; size <= 7; ++size)
    for (int n = 0; n < kHandsPerSize; ++n) {
      const vecc_t deck = Shuffled(rng_);
      const vecc_t hand(deck.begin(), deck.begin() + 2), board(deck.begin() + 2, deck.begin() + size);
      vecc_t fastBest, referenceBest;
      const E_NN_TYPE fast = Access::getnn(hand, board, fastBest);
      const E_NN_TYPE expected = reference::getnn(hand, board, referenceBest);
      ASSERT_EQ(fast, expected) << Describe(hand, board);
      ASSERT_EQ(fastBest, referenceBest) << Describe(hand, board);
    }
}

TEST_P(Differential, FiveCardTypeAndComparisonMatchReference) {
  for (int n = 0; n < kHandsPerSize; ++n) {
    const vecc_t deck = Shuffled(rng_);
    const vecc_t hand1(deck.begin(), deck.begin() + 5), hand2(deck.begin() + 5, deck.begin() + 10);
    const E_NN_TYPE type = reference::getnn(hand1);
    ASSERT_EQ(Access::getnn(hand1), type) << FormatCards(hand1);
    ASSERT_EQ(Access::compare(hand1, hand2, type), reference::compare(hand1, hand2, type))
        << FormatCards(hand1) << " / " << FormatCards(hand2);
  }
}

// A random case of one street: the board, and the candidates as the full unseen deck, a random part
// of it, or nothing.
struct StreetCase {
  vecc_t hand, unseen, board;
};

StreetCase RandomCase(std::mt19937& rng, int boardSize) {
  const vecc_t deck = Shuffled(rng);
  StreetCase c;
  c.hand.assign(deck.begin(), deck.begin() + 2);
  c.board.assign(deck.begin() + 2, deck.begin() + 2 + boardSize);
  c.unseen.assign(deck.begin() + 2 + boardSize, deck.end());
  const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
  if (kind == 0) c.unseen.clear();
  if (kind >= 4) c.unseen.resize(std::uniform_int_distribution<size_t>(1, c.unseen.size())(rng));
  return c;
}

TEST_P(Differential, HandStrengthOnEveryStreetMatchesReference) {
  CardInstensityUtils utils;
  for (int boardSize = 0; boardSize <= 5; ++boardSize)
    for (int n = 0; n < kCallsPerStreet; ++n) {
      const StreetCase c = RandomCase(rng_, boardSize);
      ASSERT_EQ(utils.calhandcardpoint(c.hand, c.unseen, c.board),
                reference::calhandcardpoint(c.hand, c.unseen, c.board))
          << Describe(c.hand, c.board) << " unseen " << c.unseen.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, Differential, ::testing::Range(0, kShards));

}  // namespace
