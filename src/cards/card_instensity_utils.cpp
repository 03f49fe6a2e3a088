#include "cards/card_instensity_utils.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "cards/best_hand.h"

namespace {

// Numbers ordered by group size, then number, both descending (3-3-3-9-9, K-K-4-4-A).
vecc_t ComparisonOrder(const vecc_t& cards) {
  const handeval::NumberCounts counts = handeval::CountsOf(cards);
  vecc_t order;
  for (int size = static_cast<int>(cards.size()); size >= 1; --size)
    for (int number = 15; number >= 0; --number)
      if (counts[number] == size) order.insert(order.end(), size, number);
  return order;
}

uint32_t NumberSet(const vecc_t& cards) {
  uint32_t set = 0;
  for (int32_t card : cards) set |= 1u << (card & 0xf);
  return set;
}

}  // namespace

vecc_t CardInstensityUtils::nncard2cardnum(const vecc_t& vSrcCards) {
  vecc_t nums;
  nums.reserve(vSrcCards.size());
  for (int32_t card : vSrcCards) nums.push_back(card & 0xf);
  return nums;
}

std::map<int, int> CardInstensityUtils::nncard2cardcount(const vecc_t& vSrcCards) {
  std::map<int, int> counts;
  for (int32_t value : vSrcCards) ++counts[value];
  return counts;
}

int CardInstensityUtils::getbombnum(const std::map<int, int>& mCardCount) {
  int most = 0;
  for (const auto& [value, count] : mCardCount) most = std::max(most, count);
  return most;
}

bool CardInstensityUtils::issamekind(const vecc_t& vSrcCards) {
  if (vSrcCards.empty()) return false;
  const int suit = vSrcCards.front() & 0xf0;
  return std::all_of(vSrcCards.begin(), vSrcCards.end(),
                     [suit](int32_t card) { return (card & 0xf0) == suit; });
}

bool CardInstensityUtils::isstraight(const vecc_t& vNumCards, const std::map<int, int>& mCardCount,
                                     int space) {
  for (const auto& [value, count] : mCardCount)
    if (count >= 2) return false;
  vecc_t lowRun;
  for (int number = 2; number <= space + 1; ++number) lowRun.push_back(number);
  lowRun.push_back(14);
  if (vecfind(lowRun, vNumCards)) return true;
  for (size_t i = 0; i < vNumCards.size(); ++i)
    for (size_t j = i + 1; j < vNumCards.size(); ++j)
      if (std::abs(vNumCards[i] - vNumCards[j]) > space) return false;
  return true;
}

bool CardInstensityUtils::vecfind(const vecc_t& vecSrc, int t) {
  return std::find(vecSrc.begin(), vecSrc.end(), t) != vecSrc.end();
}

bool CardInstensityUtils::vecfind(const vecc_t& vecSrc1, const vecc_t& vecSrc2) {
  return std::all_of(vecSrc2.begin(), vecSrc2.end(), [&](int t) { return vecfind(vecSrc1, t); });
}

bool CardInstensityUtils::vecfind(const std::vector<vecc_t>& vecSrc1, const vecc_t& vecSrc2) {
  return std::any_of(vecSrc1.begin(), vecSrc1.end(),
                     [&](const vecc_t& list) { return vecfind(list, vecSrc2); });
}

void CardInstensityUtils::deletecard(vecc_t& vSrcCards, int card, bool bAll) {
  if (!bAll) {
    std::erase(vSrcCards, card);
    return;
  }
  const auto first = std::find(vSrcCards.begin(), vSrcCards.end(), card);
  if (first != vSrcCards.end()) vSrcCards.erase(first);
}

E_NN_TYPE CardInstensityUtils::getnn(const vecc_t& vSrcCards) {
  if (vSrcCards.size() != 5) return E_NN_TYPE::NN_TYPE_NN_N0;
  return handeval::TypeOf(handeval::FiveCardValue(vSrcCards.data()));
}

E_NN_TYPE CardInstensityUtils::getnn(const vecc_t& vSrcCards, const vecc_t& vComCards, vecc_t& vMaxCards) {
  return handeval::TypeOf(handeval::BestHand(vSrcCards, vComCards, &vMaxCards));
}

int CardInstensityUtils::compare(const vecc_t& vSrcCards1, const vecc_t& vSrcCards2, E_NN_TYPE nntype) {
  if (handeval::IsRunType(nntype)) {
    const uint32_t set1 = NumberSet(vSrcCards1), set2 = NumberSet(vSrcCards2);
    if (set1 == set2) return 0;
    if ((set1 & ~handeval::kWheelMask) == 0) return -1;
    if ((set2 & ~handeval::kWheelMask) == 0) return 1;
  }
  const vecc_t order1 = ComparisonOrder(vSrcCards1), order2 = ComparisonOrder(vSrcCards2);
  // Hands of unequal size are outside the contract: only the common positions are compared.
  const size_t common = std::min(order1.size(), order2.size());
  for (size_t i = 0; i < common; ++i)
    if (order1[i] != order2[i]) return order1[i] > order2[i] ? 1 : -1;
  return 0;
}

E_NN_TYPE CardInstensityUtils::getnn2(const vecc_t& vSrcCards) {
  const bool pair = vSrcCards.size() == 2 && (vSrcCards[0] & 0xf) == (vSrcCards[1] & 0xf);
  return pair ? E_NN_TYPE::NN_TYPE_NN_1P : E_NN_TYPE::NN_TYPE_NN_N0;
}

E_NN_GUESS CardInstensityUtils::getguess(const vecc_t& vSrcCards) {
  if (vSrcCards.size() != 2) return E_NN_GUESS::NN_GUESS_INVALID;
  const vecc_t nums = nncard2cardnum(vSrcCards);
  const size_t distinct = nncard2cardcount(nums).size();
  const bool ace = vecfind(nums, 14);
  if (ace && distinct <= 1) return E_NN_GUESS::NN_GUESS_AA;
  if (distinct < 2) return E_NN_GUESS::NN_GUESS_1P;
  if (ace) return E_NN_GUESS::NN_GUESS_1A;
  return E_NN_GUESS::NN_GUESS_INVALID;
}

void CardInstensityUtils::build(vecc_t& vSrcCards) { vSrcCards = FreshDeck(); }

void CardInstensityUtils::deal(vecc_t& vSrcCards, vecc_t& vDstCards, int iNum) {
  for (int k = 0; k < iNum && !vSrcCards.empty(); ++k) {
    const int card = vSrcCards.back();
    vDstCards.push_back(card);
    deletecard(vSrcCards, card, true);
  }
}

int CardInstensityUtils::nnrand(int max, int min) {
  if (max < min) return min;
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(min, max)(engine);
}
