#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cards/card_log_capture.h"
#include "cards/card_text.h"
#include "cards/hand_tool.h"
#include "cards/reference/card_access.h"
#include "cards/reference/reference_cards.h"

namespace {

using Access = CardInstensityUtilsTestAccess;

int Strength(const char* hand, const char* board, const vecc_t* unseen = nullptr) {
  const vecc_t h = ParseCards(hand), b = ParseCards(board);
  return CardInstensityUtils().calhandcardpoint(h, unseen ? *unseen : UnseenCards(h, b), b);
}

TEST(HandStrength, StartingHandFormulas) {
  const struct {
    const char* hand;
    int expected;
  } cases[] = {{"Ad Ac", 100}, {"Kd Kc", 99}, {"2d 2c", 94}, {"Ad Kc", 94}, {"2d Ac", 90},
               {"Kd Qc", 86},  {"Kd 2c", 83}, {"7d 2c", 42}, {"4d 3c", 21}, {"3d 2c", 14}};
  for (const auto& c : cases) EXPECT_EQ(Strength(c.hand, ""), c.expected) << c.hand;
}

TEST(HandStrength, AnAceBesideACardOfNumber15IsTheOneAceClass) {
  // Ordered higher first the numbers are 15 and 14: exclude 130 - 4 x 14.
  for (const char* hand : {"0x0f Ad", "Ad 0x3f"}) {
    cardtest::LogCapture capture;
    EXPECT_EQ(Strength(hand, ""), 94) << hand;
    EXPECT_EQ(
        capture.lines(),
        std::vector<std::string>{"[CardInstensity] >> mResult total_num:1326, total_exclude_num:74, iRet:94"})
        << hand;
  }
}

TEST(HandStrength, StartingHandLogsOnlyTheTotals) {
  cardtest::LogCapture capture;
  EXPECT_EQ(Strength("Ad As", ""), 100);
  EXPECT_EQ(
      capture.lines(),
      std::vector<std::string>{"[CardInstensity] >> mResult total_num:1326, total_exclude_num:0, iRet:100"});
}

TEST(HandStrength, EmptyCandidatesAfterTheFlopGiveOne) {
  const vecc_t none;
  cardtest::LogCapture capture;
  EXPECT_EQ(Strength("Ad As", "2c 7d 9h", &none), 1);
  EXPECT_TRUE(capture.Contains("total_num:0, total_exclude_num:0, iRet:0"));
}

TEST(HandStrength, OneOrTwoCommunityCardsAreAllInvalidAndNothingBeats) {
  cardtest::LogCapture capture;
  EXPECT_EQ(Strength("2d 7c", "Kh"), 100);
  EXPECT_EQ(Strength("2d 7c", "Kh Ks"), 100);
  EXPECT_TRUE(capture.Contains("[CardInstensity] >> sResult:NN_TYPT_INVALID"));
  EXPECT_TRUE(capture.Contains("key:NN_TYPT_INVALID, value:1128, cur_hash_key:NN_TYPT_INVALID"));
}

TEST(HandStrength, RoyalIsNeverBeatenAndEqualHandsDoNotBeat) {
  EXPECT_EQ(Strength("Ah Kh", "Qh Jh Th 2c 3d"), 100);
  // Everyone plays the board's straight: no holding beats it except those that improve it.
  const vecc_t unseen = ParseCards("2c 3c 4d 5d");
  EXPECT_EQ(Strength("2d 3d", "9c Tc Jh Qs Kd", &unseen), 100);
}

TEST(HandStrength, HoldingsDifferingOnlyBySuitShareOneKey) {
  CardInstensityUtilsTestAccess::ResultMap result;
  Access::cal_card_map(ParseCards("Ad Ac Ah"), ParseCards("2c 7d 9h Js"), result);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result.begin()->first, "NN_TYPE_NN_1Pfhjmm");
  EXPECT_EQ(result.begin()->second.count, 3);
}

TEST(HandStrength, HashKeysGroupSmallerFirst) {
  cardtest::LogCapture capture;
  EXPECT_EQ(Access::hash_key(ParseCards("Kd Kc Kh 2s 2d"), E_NN_TYPE::NN_TYPE_NN_HULU),
            "NN_TYPE_NN_HULUaalll");
  EXPECT_EQ(Access::hash_key(ParseCards("Ad Ac Kh 5s 2d"), E_NN_TYPE::NN_TYPE_NN_1P), "NN_TYPE_NN_1Padlmm");
  EXPECT_EQ(Access::hash_key(ParseCards("5d 6c 7h 8s 9d"), E_NN_TYPE::NN_TYPE_NN_STRAIGHT),
            "NN_TYPE_NN_STRAIGHTdefgh");
  EXPECT_EQ(capture.lines().front(), "[CardInstensity] >> sResult:NN_TYPE_NN_HULUaalll");
}

// With logging on the fast path writes the reference's lines: the per-holding keys in holding order,
// the player's key, then the map entries in any order and the totals.
TEST(HandStrength, LogLinesMatchReference) {
  std::mt19937 rng(99);
  for (int n = 0; n < 300; ++n) {
    vecc_t deck = FreshDeck();
    std::shuffle(deck.begin(), deck.end(), rng);
    const size_t boardSize = 1 + n % 5;
    const vecc_t hand(deck.begin(), deck.begin() + 2), board(deck.begin() + 2, deck.begin() + 2 + boardSize);
    const vecc_t unseen(deck.begin() + 2 + boardSize, deck.begin() + 2 + boardSize + (n % 3 == 0 ? 12 : 40));
    std::vector<std::string> fast, expected;
    {
      cardtest::LogCapture capture;
      CardInstensityUtils().calhandcardpoint(hand, unseen, board);
      fast = capture.lines();
    }
    {
      cardtest::LogCapture capture;
      reference::calhandcardpoint(hand, unseen, board);
      expected = capture.lines();
    }
    ASSERT_EQ(fast.size(), expected.size());
    const size_t keyed = unseen.size() * (unseen.size() - 1) / 2 + 1;
    ASSERT_TRUE(std::equal(fast.begin(), fast.begin() + keyed, expected.begin()));
    std::sort(fast.begin() + keyed, fast.end() - 1);
    std::sort(expected.begin() + keyed, expected.end() - 1);
    ASSERT_EQ(fast, expected) << FormatCards(hand) << " | " << FormatCards(board);
  }
}

TEST(HandStrength, OddCardsTakeTheFullEvaluationAndStillAgree) {
  cardtest::LogOff off;
  const vecc_t hand = ParseCards("Ad Ad"), board = ParseCards("Ad Kd 0x4e");
  const vecc_t unseen = ParseCards("Ad 2c 0x41 Kd 9h 9h");
  EXPECT_EQ(CardInstensityUtils().calhandcardpoint(hand, unseen, board),
            reference::calhandcardpoint(hand, unseen, board));
}

}  // namespace
