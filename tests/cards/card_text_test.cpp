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

TEST(CardText, MalformedCardIsQuotedEscapedAndCut) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {{std::string("K\0h", 3), "\"K\\x00h\""},
               {"\x1b[2J", "\"\\x1B[2J\""},
               {std::string(10 << 20, 'K'), "\"" + std::string(32, 'K') + "\"... (10485760 bytes)"}};
  for (const auto& c : cases) {
    try {
      ParseCards("Ad " + c.text);
      ADD_FAILURE() << c.quoted;
    } catch (const CardTextError& e) {
      EXPECT_EQ(std::string(e.what()), "malformed card " + c.quoted);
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

// The message of the HandInputError `check` throws, or "" when it accepts.
template <typename Check>
std::string Refusal(Check check) {
  try {
    check();
  } catch (const HandInputError& e) {
    return e.what();
  }
  return "";
}

TEST(CardText, EvalCardsMustBeFiveToSevenDistinctCards) {
  const struct {
    const char* hand;
    const char* board;
    const char* refusal;
  } cases[] = {{"Kh Ks", "Kd 2c 2h", ""},
               {"Kh Ks Kd 2c 2h 3h 4h", "", ""},
               {"Kh Kh", "Kd 2c 2h", "card Kh is given twice"},
               {"Kh Ks", "Kd 2c Ks", "card Ks is given twice"},
               {"Kh Ks", "Kd 2c", "hand and board need 5 to 7 cards in all, got 4"},
               {"Kh Ks", "Kd 2c 2h 3h 4h 5h", "hand and board need 5 to 7 cards in all, got 8"}};
  for (const auto& c : cases)
    EXPECT_EQ(Refusal([&] { CheckEvalCards(ParseCards(c.hand), ParseCards(c.board)); }), c.refusal)
        << c.hand << " | " << c.board;
}

TEST(CardText, StrengthCasesNeedTwoCardsABoardOfNoneOrThreeToFiveAndAtMostADeck) {
  std::string deck;
  for (int32_t card : UnseenCards({}, {})) deck += FormatCard(card) + " ";
  std::string thousands = "Ah Kh | | ";
  for (int i = 0; i < 3000; ++i) thousands += "0x4e ";
  const struct {
    std::string line;
    const char* refusal;
  } cases[] = {
      {"Ah Kh", ""},
      {"Ah Kh | 2c 3c 4c | 5c 6c", ""},
      {"0x0f Ad", ""},
      {"Ah", "the hand needs 2 cards, got 1"},
      {"Ah Kh Qh", "the hand needs 2 cards, got 3"},
      {"Ah Kh | 2c", "the board needs none or 3 to 5 cards, got 1"},
      {"Ah Kh | 2c 3c 4c 5c 6c 7c", "the board needs none or 3 to 5 cards, got 6"},
      {"Kh Kh", "card Kh is given twice"},
      {"Ah Kh | 2c 3c Ah", "card Ah is given twice"},
      {"Ah Kh | 2c 3c 4c | 5c 2c", "card 2c is given twice"},
      {"Ah Kh | | 5c 0x4e 0x4e", "card 0x4e is given twice"},
      {"Ah Kh | | " + deck,
       "more cards than the deck's 52: 2 cards in the hand, 0 cards on the board, 52 cards unseen"},
      {thousands,
       "more cards than the deck's 52: 2 cards in the hand, 0 cards on the board, 3000 cards unseen"}};
  for (const auto& c : cases)
    EXPECT_EQ(Refusal([&] { CheckStrengthCase(ParseStrengthCase(c.line)); }), c.refusal)
        << c.line.substr(0, 60);
}

}  // namespace
