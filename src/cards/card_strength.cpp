#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cards/best_hand.h"
#include "cards/board_eval.h"
#include "cards/card_instensity_utils.h"
#include "cards/card_log.h"
#include "cards/holdings.h"

namespace {

using handeval::HandValue;
using handeval::LogEnabled;
using handeval::LogLine;

// Hand keys of the values met so far; each key is built once per call.
class KeyCache {
 public:
  const std::string& Key(HandValue value) {
    auto [it, added] = keys_.try_emplace(value);
    if (added) it->second = handeval::HandKey(handeval::TypeOf(value), handeval::CountsOf(value));
    return it->second;
  }

 private:
  std::unordered_map<HandValue, std::string> keys_;
};

vecc_t NumbersOf(HandValue value) {
  const handeval::NumberCounts counts = handeval::CountsOf(value);
  vecc_t numbers;
  for (int number = 15; number >= 0; --number) numbers.insert(numbers.end(), counts[number], number);
  return numbers;
}

}  // namespace

int CardInstensityUtils::calhandcardpoint(const vecc_t& vcurrCards, const vecc_t& vSrcCards,
                                          const vecc_t& vCommCards) {
  const Tally tally = vCommCards.empty() ? StartingHandTally(vcurrCards)
                      : LogEnabled()     ? MappedTally(vcurrCards, vSrcCards, vCommCards)
                                         : CountedTally(vcurrCards, vSrcCards, vCommCards);
  int iRet = 0;
  if (tally.total != 0)
    iRet = static_cast<int>(std::floor(static_cast<float>(tally.total - tally.exclude) * 100.0f /
                                       static_cast<float>(tally.total)));
  if (LogEnabled())
    LogLine("[CardInstensity] >> mResult total_num:" + std::to_string(tally.total) +
            ", total_exclude_num:" + std::to_string(tally.exclude) + ", iRet:" + std::to_string(iRet));
  return std::clamp(iRet, 1, 100);
}

CardInstensityUtils::Tally CardInstensityUtils::StartingHandTally(const vecc_t& vcurrCards) {
  // The numbers ordered higher first; with fewer than two cards the missing ones count as 0.
  int first = 0, second = 0;
  for (int32_t card : vcurrCards) {
    const int number = card & 0xf;
    if (number > first) {
      second = first;
      first = number;
    } else if (number > second) {
      second = number;
    }
  }
  Tally tally{1326, 0};
  // The class goes by the cards, not by the higher number: an ace beside a card above it (an
  // integer card of number 15) is still the one-ace class.
  switch (getguess(vcurrCards)) {
    case E_NN_GUESS::NN_GUESS_AA:
      tally.exclude = 0;
      break;
    case E_NN_GUESS::NN_GUESS_1P:
      tally.exclude = 6 * (14 - first);
      break;
    case E_NN_GUESS::NN_GUESS_1A:
      tally.exclude = 130 - 4 * second;
      break;
    case E_NN_GUESS::NN_GUESS_INVALID:
      tally.exclude = 1418 - 92 * first - 4 * second;
      break;
  }
  return tally;
}

CardInstensityUtils::Tally CardInstensityUtils::MappedTally(const vecc_t& vcurrCards, const vecc_t& vSrcCards,
                                                            const vecc_t& vCommCards) {
  ResultMap mResult;
  cal_card_map(vSrcCards, vCommCards, mResult);
  vecc_t best;
  const E_NN_TYPE type = getnn(vcurrCards, vCommCards, best);
  const std::string key = hash_key(best, type);
  const HandValue player = best.size() == 5 ? handeval::FiveCardValue(best.data()) : 0;
  Tally tally;
  for (const auto& [entryKey, entry] : mResult) {
    LogLine("[CardInstensity] >> mResult key:" + entryKey + ", value:" + std::to_string(entry.count) +
            ", cur_hash_key:" + key);
    tally.total += entry.count;
    if (entry.value > player) tally.exclude += entry.count;
  }
  return tally;
}

CardInstensityUtils::Tally CardInstensityUtils::CountedTally(const vecc_t& vcurrCards,
                                                             const vecc_t& vSrcCards,
                                                             const vecc_t& vCommCards) {
  Tally tally;
  if (!handeval::TableApplies(vCommCards, vSrcCards)) {
    const HandValue player = handeval::BestHand(vcurrCards, vCommCards, nullptr);
    handeval::ForEachHoldingValue(vSrcCards, vCommCards, nullptr, [&](HandValue value) {
      ++tally.total;
      tally.exclude += value > player;
    });
    return tally;
  }
  const handeval::BoardEvaluator evaluator(vCommCards);
  const bool tablePlayer = vcurrCards.size() == 2 && handeval::TableApplies(vCommCards, vcurrCards);
  const HandValue player = tablePlayer ? evaluator.Value(vcurrCards[0], vcurrCards[1])
                                       : handeval::BestHand(vcurrCards, vCommCards, nullptr);
  const int n = static_cast<int>(vSrcCards.size());
  tally.total = n * (n - 1) / 2;
  tally.exclude = evaluator.CountBeating(vSrcCards, player);
  return tally;
}

void CardInstensityUtils::cal_card_map(const vecc_t& allCards, const vecc_t& vCommCards, ResultMap& mResult) {
  KeyCache keys;
  const bool logging = LogEnabled();
  handeval::ForEachHoldingValue(allCards, vCommCards, [&](HandValue value) {
    const std::string& key = keys.Key(value);
    if (logging) LogLine("[CardInstensity] >> sResult:" + key);
    HandTally& entry = mResult[key];
    if (entry.count++ == 0) {
      entry.type = handeval::TypeOf(value);
      entry.numbers = NumbersOf(value);
      entry.value = value;
    }
  });
}

std::string CardInstensityUtils::hash_key(const vecc_t& vMaxCards, E_NN_TYPE nnType) {
  std::string key = handeval::HandKey(nnType, handeval::CountsOf(vMaxCards));
  if (LogEnabled()) LogLine("[CardInstensity] >> sResult:" + key);
  return key;
}
