#include <gtest/gtest.h>

#include "cards/card_text.h"
#include "cards/hand_tool.h"

namespace {

TEST(CardText, ParsesRankSuitAndIntegers) {
  EXPECT_EQ(ParseCards("Kh Ks,Kd 2c, 2h"), (vecc_t{0x2d, 0x3d, 0x0d, 0x12, 0x22}));
  EXPECT_EQ(ParseCards("Td Ac 9s"), (vecc_t{0x0a, 0x1e, 0x39}));
  EXPECT_EQ(ParseCards("45 0x3e 0x4E"), (vecc_t{45, 0x3e, 0x4e}));
  EXPECT_TRUE(ParseCards("  ").empty());
}

TEST(CardText, MalformedCardIsNamed) {
  for (const char* bad : {"Kx", "1h", "K", "0x", "256", "-3", "Khh", "0xZZ"}) {
    try {
      ParseCards(std::string("Ad ") + bad);
      ADD_FAILURE() << bad;
    } catch (const CardTextError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
    }
  }
}

TEST(CardText, FormatsDeckCardsAsTextAndOthersAsHex) {
  EXPECT_EQ(FormatCards({0x2d, 0x0a, 0x1e, 0x4e}), "Kh Td Ac 0x4e");
}

TEST(CardText, EvaluatesForTheTool) {
  const HandEvaluation e = EvaluateHand(ParseCards("Kh Ks"), ParseCards("Kd 2c 2h"));
  EXPECT_EQ(e.type, E_NN_TYPE::NN_TYPE_NN_HULU);
  EXPECT_EQ(FormatCards(e.best), "Kd 2c 2h Kh Ks");
}

TEST(CardText, StrengthCaseLines) {
  const StrengthCase full = ParseStrengthCase("Ah Kh | Qh Jh Th | 2c 3c");
  EXPECT_EQ(full.hand, ParseCards("Ah Kh"));
  EXPECT_EQ(full.board, ParseCards("Qh Jh Th"));
  ASSERT_TRUE(full.unseen.has_value());
  EXPECT_EQ(*full.unseen, ParseCards("2c 3c"));
  const StrengthCase handOnly = ParseStrengthCase("Ah Kh");
  EXPECT_TRUE(handOnly.board.empty());
  EXPECT_FALSE(handOnly.unseen.has_value());
  const StrengthCase emptyUnseen = ParseStrengthCase("Ah Kh | | ");
  ASSERT_TRUE(emptyUnseen.unseen.has_value());
  EXPECT_TRUE(emptyUnseen.unseen->empty());
}

TEST(CardText, DefaultUnseenIsTheDeckWithoutKnownCards) {
  const vecc_t unseen = UnseenCards(ParseCards("2d 2c"), ParseCards("As"));
  EXPECT_EQ(unseen.size(), 49u);
  EXPECT_EQ(FormatCards(vecc_t(unseen.begin(), unseen.begin() + 3)), "2h 2s 3d");
  EXPECT_EQ(unseen.back(), 0x2e);
}

}  // namespace
