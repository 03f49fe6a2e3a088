#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cards/card_text.h"
#include "cards/reference/card_access.h"

namespace {

using Access = CardInstensityUtilsTestAccess;
using T = E_NN_TYPE;

TEST(HandType, FiveCardTypes) {
  const struct {
    const char* cards;
    T type;
  } cases[] = {
      {"Ad 2c 3h 4s 5d", T::NN_TYPE_NN_STRAIGHT}, {"Ah 2h 3h 4h 5h", T::NN_TYPE_NN_FLUSH},
      {"Th Jh Qh Kh Ah", T::NN_TYPE_NN_KING},     {"9s Ts Js Qs Ks", T::NN_TYPE_NN_FLUSH},
      {"Qd Kc Ah 2s 3d", T::NN_TYPE_NN_N0},       {"5d 5c 6h 7s 8d", T::NN_TYPE_NN_1P},
      {"Kd Kc Kh 2s 2d", T::NN_TYPE_NN_HULU},     {"Kd Kc Kh Ks 2d", T::NN_TYPE_NN_BOMB4},
      {"Kd Kc 2h 2s 5d", T::NN_TYPE_NN_2P},       {"Kd Kc Kh 2s 5d", T::NN_TYPE_NN_BOMB3},
      {"2h 7h 9h Jh Kh", T::NN_TYPE_NN_SAMEKIND}, {"2d 7c 9h Js Kd", T::NN_TYPE_NN_N0},
      {"Kd Kc Kh 2s", T::NN_TYPE_NN_N0},  // not five cards
  };
  for (const auto& c : cases) EXPECT_EQ(Access::getnn(ParseCards(c.cards)), c.type) << c.cards;
}

TEST(HandType, CompareWithinType) {
  const struct {
    const char *hand1, *hand2;
    T type;
    int expected;
  } cases[] = {
      {"Ad 2c 3h 4s 5d", "2d 3c 4h 5s 6d", T::NN_TYPE_NN_STRAIGHT, -1},
      {"2d 3c 4h 5s 6d", "Ad 2c 3h 4s 5d", T::NN_TYPE_NN_STRAIGHT, 1},
      {"2d 3c 4h 5s 6d", "2c 3d 4s 5h 6c", T::NN_TYPE_NN_STRAIGHT, 0},
      {"Ad Ac Kh 5s 2d", "Ah As Qd Jc 9h", T::NN_TYPE_NN_1P, 1},
      {"3d 3c 3h 9s 9d", "2d 2c 2h As Ad", T::NN_TYPE_NN_HULU, 1},
      {"Kd Kc 4h 4s Ad", "Kh Ks 4d 4c Qd", T::NN_TYPE_NN_2P, 1},
      {"Ah 2h 3h 4h 5h", "2s 3s 4s 5s 6s", T::NN_TYPE_NN_FLUSH, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Access::compare(ParseCards(c.hand1), ParseCards(c.hand2), c.type), c.expected)
        << c.hand1 << " / " << c.hand2;
}

TEST(HandType, BestOfSixAndSevenKeepsCandidateOrder) {
  vecc_t best;
  EXPECT_EQ(Access::getnn(ParseCards("Kd Kc"), ParseCards("Kh 2s 2d 2c Qh"), best), T::NN_TYPE_NN_HULU);
  // Community cards first, then the private cards; the first full house found is kept.
  EXPECT_EQ(FormatCards(best), "Kh 2d 2c Kd Kc");
  EXPECT_EQ(Access::getnn(ParseCards("Ah Kh"), ParseCards("Qh Jh Th 2c"), best), T::NN_TYPE_NN_KING);
  EXPECT_EQ(FormatCards(best), "Qh Jh Th Ah Kh");
}

TEST(HandType, FourOrEightCardsAreInvalidAndLeaveNoBestFive) {
  vecc_t best = {1, 2, 3};
  EXPECT_EQ(Access::getnn(ParseCards("Ad Ac"), ParseCards("Ah As"), best), T::NN_TYPT_INVALID);
  EXPECT_TRUE(best.empty());
  EXPECT_EQ(Access::getnn(ParseCards("Ad Ac"), ParseCards("Ah As 2d 3d 4d 5d"), best), T::NN_TYPT_INVALID);
  EXPECT_TRUE(best.empty());
}

TEST(HandType, ListPredicates) {
  const vecc_t nums = Access::nncard2cardnum(ParseCards("Kd Kc 2h"));
  EXPECT_EQ(nums, (vecc_t{13, 13, 2}));
  const auto counts = Access::nncard2cardcount(nums);
  EXPECT_EQ(counts, (std::map<int, int>{{2, 1}, {13, 2}}));
  EXPECT_EQ(Access::getbombnum(counts), 2);
  EXPECT_EQ(Access::getbombnum({}), 0);
  EXPECT_TRUE(Access::issamekind(ParseCards("2h 9h Kh")));
  EXPECT_FALSE(Access::issamekind(ParseCards("2h 9h Kd")));
  EXPECT_FALSE(Access::isstraight(vecc_t{5, 5, 6, 7, 8}, {{5, 2}, {6, 1}, {7, 1}, {8, 1}}, 4));
  EXPECT_TRUE(Access::isstraight(vecc_t{14, 2, 3, 4, 5}, {{14, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, 4));
  EXPECT_FALSE(Access::isstraight(vecc_t{12, 13, 14, 2, 3}, {{12, 1}, {13, 1}, {14, 1}, {2, 1}, {3, 1}}, 4));
  EXPECT_TRUE(Access::vecfind(vecc_t{1, 2, 3}, 2));
  EXPECT_TRUE(Access::vecfind(vecc_t{1, 2, 3}, vecc_t{}));
  EXPECT_FALSE(Access::vecfind(vecc_t{1, 2, 3}, vecc_t{3, 4}));
  EXPECT_TRUE(Access::vecfind(std::vector<vecc_t>{{1}, {3, 4, 5}}, vecc_t{5, 3}));
  EXPECT_FALSE(Access::vecfind(std::vector<vecc_t>{{1, 3}, {4, 5}}, vecc_t{5, 3}));
}

TEST(HandType, DeleteCardFirstOrEvery) {
  vecc_t cards = {7, 9, 7};
  Access::deletecard(cards, 7, true);
  EXPECT_EQ(cards, (vecc_t{9, 7}));
  cards = {7, 9, 7};
  Access::deletecard(cards, 7, false);
  EXPECT_EQ(cards, (vecc_t{9}));
}

TEST(HandType, StartingClassesAndTwoCardTypes) {
  EXPECT_EQ(Access::getguess(ParseCards("Ad Ac")), E_NN_GUESS::NN_GUESS_AA);
  EXPECT_EQ(Access::getguess(ParseCards("7d 7c")), E_NN_GUESS::NN_GUESS_1P);
  EXPECT_EQ(Access::getguess(ParseCards("Ad 7c")), E_NN_GUESS::NN_GUESS_1A);
  EXPECT_EQ(Access::getguess(ParseCards("Kd Qc")), E_NN_GUESS::NN_GUESS_INVALID);
  EXPECT_EQ(Access::getguess(ParseCards("Ad Ac Ah")), E_NN_GUESS::NN_GUESS_INVALID);
  EXPECT_EQ(Access::getnn2(ParseCards("7d 7c")), T::NN_TYPE_NN_1P);
  EXPECT_EQ(Access::getnn2(ParseCards("7d 8c")), T::NN_TYPE_NN_N0);
}

TEST(HandType, DeckBuildDealAndRandom) {
  vecc_t deck = {99};
  Access::build(deck);
  ASSERT_EQ(deck.size(), 52u);
  EXPECT_EQ(FormatCards(vecc_t(deck.begin(), deck.begin() + 5)), "2d 2c 2h 2s 3d");
  EXPECT_EQ(deck.back(), 0x3e);
  vecc_t dealt;
  Access::deal(deck, dealt, 2);
  EXPECT_EQ(FormatCards(dealt), "As Ah");
  EXPECT_EQ(deck.size(), 50u);
  for (int i = 0; i < 200; ++i) {
    const int r = Access::nnrand(3, 1);
    EXPECT_TRUE(r >= 1 && r <= 3);
  }
}

TEST(HandType, CardConstants) {
  EXPECT_EQ(E_NN_CARD::NN_CARD_CLUB, 16);
  EXPECT_EQ(E_NN_CARD::NN_CARD_KING, 64);
  EXPECT_EQ(E_NN_CARD::getNNType(0x2b), 0x20);
  EXPECT_EQ(E_NN_CARD::getNNNum(0x2b), 11);
  EXPECT_EQ(E_NN_CARD::getNNValue(0x09), 9);
  EXPECT_EQ(E_NN_CARD::getNNValue(0x0a), 10);
  EXPECT_EQ(E_NN_CARD::getNNValue(0x0e), 10);
  EXPECT_EQ(NNTypeName(T::NN_TYPT_INVALID), "NN_TYPT_INVALID");
  EXPECT_EQ(NNTypeName(T::NN_TYPE_NN_KING), "NN_TYPE_NN_KING");
}

}  // namespace
