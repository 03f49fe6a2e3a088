#pragma once

#include <map>
#include <string>
#include <vector>

#include "cards/card_instensity_utils.h"

// Reaches the evaluator's private operations for tests and benchmarks.
class CardInstensityUtilsTestAccess {
 public:
  using ResultMap = CardInstensityUtils::ResultMap;

  static vecc_t nncard2cardnum(const vecc_t& cards) { return CardInstensityUtils().nncard2cardnum(cards); }
  static std::map<int, int> nncard2cardcount(const vecc_t& values) {
    return CardInstensityUtils().nncard2cardcount(values);
  }
  static int getbombnum(const std::map<int, int>& counts) { return CardInstensityUtils().getbombnum(counts); }
  static bool issamekind(const vecc_t& cards) { return CardInstensityUtils().issamekind(cards); }
  static bool isstraight(const vecc_t& nums, const std::map<int, int>& counts, int space) {
    return CardInstensityUtils().isstraight(nums, counts, space);
  }
  static bool vecfind(const vecc_t& list, int t) { return CardInstensityUtils().vecfind(list, t); }
  static bool vecfind(const vecc_t& list, const vecc_t& subset) {
    return CardInstensityUtils().vecfind(list, subset);
  }
  static bool vecfind(const std::vector<vecc_t>& lists, const vecc_t& subset) {
    return CardInstensityUtils().vecfind(lists, subset);
  }
  static void deletecard(vecc_t& cards, int card, bool bAll) {
    CardInstensityUtils().deletecard(cards, card, bAll);
  }
  static E_NN_TYPE getnn(const vecc_t& cards) { return CardInstensityUtils().getnn(cards); }
  static E_NN_TYPE getnn(const vecc_t& cards, const vecc_t& community, vecc_t& best) {
    return CardInstensityUtils().getnn(cards, community, best);
  }
  static int compare(const vecc_t& hand1, const vecc_t& hand2, E_NN_TYPE type) {
    return CardInstensityUtils().compare(hand1, hand2, type);
  }
  static E_NN_TYPE getnn2(const vecc_t& cards) { return CardInstensityUtils().getnn2(cards); }
  static E_NN_GUESS getguess(const vecc_t& cards) { return CardInstensityUtils().getguess(cards); }
  static void build(vecc_t& cards) { CardInstensityUtils().build(cards); }
  static void deal(vecc_t& from, vecc_t& to, int count) { CardInstensityUtils().deal(from, to, count); }
  static int nnrand(int max, int min) { return CardInstensityUtils().nnrand(max, min); }
  static void cal_card_map(const vecc_t& all, const vecc_t& community, ResultMap& result) {
    CardInstensityUtils().cal_card_map(all, community, result);
  }
  static std::string hash_key(const vecc_t& best, E_NN_TYPE type) {
    return CardInstensityUtils().hash_key(best, type);
  }
};
