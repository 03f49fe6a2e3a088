#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cards/card_types.h"
#include "cards/hand_value.h"

class CardInstensityUtilsTestAccess;
struct HandEvaluation;
HandEvaluation EvaluateHand(const vecc_t& hand, const vecc_t& board);

// Poker hand evaluation for the Lua game: best five of five to seven cards, hand types, comparison
// of two hands of one type, and the hand-strength percentage (the one public operation).
class CardInstensityUtils {
 public:
  static constexpr int CONST_CARD_NUM = 52;
  static constexpr E_NN_TYPE nil_nntype = E_NN_TYPE::NN_TYPT_INVALID;
  static constexpr E_NN_GUESS nil_guess = E_NN_GUESS::NN_GUESS_INVALID;

  // The player's strength from 1 to 100: the share of opponent holdings drawn from vSrcCards that do
  // not beat the player's two cards vcurrCards with the community cards vCommCards.
  int calhandcardpoint(const vecc_t& vcurrCards, const vecc_t& vSrcCards, const vecc_t& vCommCards);

 private:
  friend class CardInstensityUtilsTestAccess;
  friend HandEvaluation EvaluateHand(const vecc_t& hand, const vecc_t& board);

  // One distinct final hand among the opponent holdings.
  struct HandTally {
    int count = 0;
    E_NN_TYPE type = nil_nntype;
    vecc_t numbers;  // the best five numbers
    handeval::HandValue value = 0;
  };
  using ResultMap = std::map<std::string, HandTally>;

  vecc_t nncard2cardnum(const vecc_t& vSrcCards);
  std::map<int, int> nncard2cardcount(const vecc_t& vSrcCards);
  int getbombnum(const std::map<int, int>& mCardCount);
  bool issamekind(const vecc_t& vSrcCards);
  bool isstraight(const vecc_t& vNumCards, const std::map<int, int>& mCardCount, int space);
  bool vecfind(const vecc_t& vecSrc, int t);
  bool vecfind(const vecc_t& vecSrc1, const vecc_t& vecSrc2);
  bool vecfind(const std::vector<vecc_t>& vecSrc1, const vecc_t& vecSrc2);
  void deletecard(vecc_t& vSrcCards, int card, bool bAll);
  E_NN_TYPE getnn(const vecc_t& vSrcCards);
  E_NN_TYPE getnn(const vecc_t& vSrcCards, const vecc_t& vComCards, vecc_t& vMaxCards);
  int compare(const vecc_t& vSrcCards1, const vecc_t& vSrcCards2, E_NN_TYPE nntype);
  E_NN_TYPE getnn2(const vecc_t& vSrcCards);
  E_NN_GUESS getguess(const vecc_t& vSrcCards);
  void build(vecc_t& vSrcCards);
  void deal(vecc_t& vSrcCards, vecc_t& vDstCards, int iNum);
  int nnrand(int max, int min);

  void cal_card_map(const vecc_t& allCards, const vecc_t& vCommCards, ResultMap& mResult);
  std::string hash_key(const vecc_t& vMaxCards, E_NN_TYPE nnType);

  struct Tally {
    int total = 0;
    int exclude = 0;
  };
  Tally StartingHandTally(const vecc_t& vcurrCards);
  Tally MappedTally(const vecc_t& vcurrCards, const vecc_t& vSrcCards, const vecc_t& vCommCards);
  Tally CountedTally(const vecc_t& vcurrCards, const vecc_t& vSrcCards, const vecc_t& vCommCards);
};
