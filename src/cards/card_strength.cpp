#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cards/best_hand.h"
#include "cards/board_eval.h"
#include "cards/card_instensity_utils.h"
#include "cards/holdings.h"
#include "engine/log.h"

namespace {

using handeval::HandValue;

void LogLine(const std::string& line) { engine::Log::Info(line); }

// The player's value on the board: the table path when it applies, else the full evaluation.
HandValue PlayerValue(const vecc_t& vcurrCards, const vecc_t& vCommCards) {
  uint64_t boardSet = 0, handSet = 0;
  if (vcurrCards.size() == 2 && vCommCards.size() >= 3 && vCommCards.size() <= 5 &&
      handeval::DeckCardSet(vCommCards, boardSet) && handeval::DeckCardSet(vcurrCards, handSet) &&
      (boardSet & handSet) == 0)
    return handeval::BoardEvaluator(vCommCards).Value(vcurrCards[0], vcurrCards[1]);
  return handeval::BestHand(vcurrCards, vCommCards, nullptr);
}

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
  const Tally tally = vCommCards.empty()       ? StartingHandTally(vcurrCards)
                      : engine::Log::Enabled() ? MappedTally(vcurrCards, vSrcCards, vCommCards)
                                               : CountedTally(vcurrCards, vSrcCards, vCommCards);
  int iRet = 0;
  if (tally.total != 0)
    iRet = static_cast<int>(std::floor(static_cast<float>(tally.total - tally.exclude) * 100.0f /
                                       static_cast<float>(tally.total)));
  if (engine::Log::Enabled())
    LogLine("[CardInstensity] >> mResult total_num:" + std::to_string(tally.total) +
            ", total_exclude_num:" + std::to_string(tally.exclude) + ", iRet:" + std::to_string(iRet));
  return std::clamp(iRet, 1, 100);
}

CardInstensityUtils::Tally CardInstensityUtils::StartingHandTally(const vecc_t& vcurrCards) {
  vecc_t sorted = vcurrCards;
  std::stable_sort(sorted.begin(), sorted.end(), [](int32_t a, int32_t b) { return (a & 0xf) > (b & 0xf); });
  // With fewer than two cards the formulas have nothing to read; missing numbers count as 0.
  const int first = sorted.size() > 0 ? sorted[0] & 0xf : 0;
  const int second = sorted.size() > 1 ? sorted[1] & 0xf : 0;
  Tally tally{1326, 0};
  switch (getguess(sorted)) {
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
  const HandValue player = PlayerValue(vcurrCards, vCommCards);
  Tally tally;
  handeval::ForEachHoldingValue(vSrcCards, vCommCards, [&](HandValue value) {
    ++tally.total;
    tally.exclude += value > player;
  });
  return tally;
}

void CardInstensityUtils::cal_card_map(const vecc_t& allCards, const vecc_t& vCommCards, ResultMap& mResult) {
  KeyCache keys;
  const bool logging = engine::Log::Enabled();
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
  if (engine::Log::Enabled()) LogLine("[CardInstensity] >> sResult:" + key);
  return key;
}
