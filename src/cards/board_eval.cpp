#include "cards/board_eval.h"

#include <bit>
#include <vector>

namespace handeval {
namespace {

constexpr int kRanks = 13;
constexpr uint32_t kRankSets = 1u << kRanks;
constexpr uint32_t kWheelRanks = 0x100f;  // ace, 2, 3, 4, 5 as rank bits

int Top(uint32_t ranks) { return std::bit_width(ranks) - 1; }
uint32_t Num(int rank) { return static_cast<uint32_t>(rank + 2); }

// Rank sets: the ranks present at least once, twice, three and four times.
struct RankLayers {
  uint32_t once = 0, twice = 0, thrice = 0, four = 0;

  void Add(int rank) {
    const uint32_t bit = 1u << rank;
    if (thrice & bit) {
      four |= bit;
    } else if (twice & bit) {
      thrice |= bit;
    } else if (once & bit) {
      twice |= bit;
    } else {
      once |= bit;
    }
  }
};

struct Tables {
  std::vector<uint32_t> topFive;  // up to five highest numbers of a rank set, packed from the left
  std::vector<int8_t> runTop;     // highest rank of the best run in a rank set, -1 for the wheel, -2 none
  std::vector<HandValue> flush;   // best value of a suit's rank set, 0 under five cards

  Tables() : topFive(kRankSets), runTop(kRankSets), flush(kRankSets) {
    for (uint32_t set = 0; set < kRankSets; ++set) {
      uint32_t packed = 0, rest = set;
      for (int i = 0; i < 5; ++i) {
        packed <<= 4;
        if (rest) {
          packed |= Num(Top(rest));
          rest &= ~(1u << Top(rest));
        }
      }
      topFive[set] = packed;
      runTop[set] = BestRun(set);
      flush[set] = FlushValue(set);
    }
  }

  static int8_t BestRun(uint32_t set) {
    for (int top = kRanks - 1; top >= 4; --top)
      if ((set & (0x1fu << (top - 4))) == 0x1fu << (top - 4)) return static_cast<int8_t>(top);
    return (set & kWheelRanks) == kWheelRanks ? -1 : -2;
  }

  HandValue FlushValue(uint32_t set) const {
    if (std::popcount(set) < 5) return 0;
    const int run = runTop[set];
    if (run == kRanks - 1) return MakeValue(E_NN_TYPE::NN_TYPE_NN_KING, RunNumbers(run));
    if (run >= -1) return MakeValue(E_NN_TYPE::NN_TYPE_NN_FLUSH, RunNumbers(run));
    return MakeValue(E_NN_TYPE::NN_TYPE_NN_SAMEKIND, topFive[set]);
  }

  static uint32_t RunNumbers(int top) {
    if (top < 0) return 0;
    return PackNumbers(Num(top), Num(top - 1), Num(top - 2), Num(top - 3), Num(top - 4));
  }

  // Best hand of five to seven cards when suits are ignored.
  HandValue RankValue(const RankLayers& l) const {
    if (l.four) {
      const int q = Top(l.four);
      return MakeValue(E_NN_TYPE::NN_TYPE_NN_BOMB4,
                       PackNumbers(Num(q), Num(q), Num(q), Num(q), 0) | topFive[l.once & ~(1u << q)] >> 16);
    }
    if (l.thrice) {
      const int t = Top(l.thrice);
      if (const uint32_t pairs = l.twice & ~(1u << t)) {
        const int p = Top(pairs);
        return MakeValue(E_NN_TYPE::NN_TYPE_NN_HULU, PackNumbers(Num(t), Num(t), Num(t), Num(p), Num(p)));
      }
    }
    const int run = runTop[l.once];
    if (run >= -1) return MakeValue(E_NN_TYPE::NN_TYPE_NN_STRAIGHT, RunNumbers(run));
    if (l.thrice) {
      const int t = Top(l.thrice);
      return MakeValue(E_NN_TYPE::NN_TYPE_NN_BOMB3,
                       PackNumbers(Num(t), Num(t), Num(t), 0, 0) | topFive[l.once & ~(1u << t)] >> 12);
    }
    if (l.twice & (l.twice - 1)) {  // two or more pairs
      const int p1 = Top(l.twice), p2 = Top(l.twice & ~(1u << p1));
      return MakeValue(E_NN_TYPE::NN_TYPE_NN_2P, PackNumbers(Num(p1), Num(p1), Num(p2), Num(p2), 0) |
                                                     topFive[l.once & ~(1u << p1) & ~(1u << p2)] >> 16);
    }
    if (l.twice) {
      const int p = Top(l.twice);
      return MakeValue(E_NN_TYPE::NN_TYPE_NN_1P,
                       PackNumbers(Num(p), Num(p), 0, 0, 0) | topFive[l.once & ~(1u << p)] >> 8);
    }
    return MakeValue(E_NN_TYPE::NN_TYPE_NN_N0, topFive[l.once]);
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

bool DeckCardSet(const vecc_t& cards, uint64_t& set) {
  set = 0;
  for (int32_t card : cards) {
    if (!IsDeckCard(card) || (set >> card & 1)) return false;
    set |= uint64_t{1} << card;
  }
  return true;
}

BoardEvaluator::BoardEvaluator(const vecc_t& board) {
  const Tables& tables = GetTables();
  flushValues_ = tables.flush.data();
  RankLayers layers;
  std::array<uint32_t, 4> suits{};
  for (int32_t card : board) {
    layers.Add(Rank(card));
    suits[card >> 4] |= 1u << Rank(card);
  }
  for (int suit = 0; suit < 4; ++suit)
    if (std::popcount(suits[suit]) >= 3) {
      flushSuit_ = suit;
      flushMask_ = suits[suit];
    }
  for (int r1 = 0; r1 < kRanks; ++r1) {
    RankLayers withFirst = layers;
    withFirst.Add(r1);
    for (int r2 = r1; r2 < kRanks; ++r2) {
      RankLayers withBoth = withFirst;
      withBoth.Add(r2);
      pairValues_[r1 * kRanks + r2] = pairValues_[r2 * kRanks + r1] = tables.RankValue(withBoth);
    }
  }
}

// Holdings without a card of the flush suit depend on their two ranks only, so they are counted by
// rank pair from a histogram; holdings with a suited card are few and are walked one by one.
int BoardEvaluator::CountBeating(const vecc_t& candidates, HandValue player) const {
  std::array<int, kRanks> plain{};
  std::array<int32_t, 52> suited{};
  int suitedCount = 0;
  for (int32_t card : candidates) {
    if (SuitedBit(card)) {
      suited[suitedCount++] = card;
    } else {
      ++plain[Rank(card)];
    }
  }
  int beating = 0;
  for (int r1 = 0; r1 < kRanks; ++r1) {
    if (!plain[r1]) continue;
    if (Value(r1, r1, 0) > player) beating += plain[r1] * (plain[r1] - 1) / 2;
    for (int r2 = r1 + 1; r2 < kRanks; ++r2)
      if (plain[r2] && Value(r1, r2, 0) > player) beating += plain[r1] * plain[r2];
  }
  for (int k = 0; k < suitedCount; ++k) {
    const int rank = Rank(suited[k]);
    const uint32_t bit = SuitedBit(suited[k]);
    for (int r = 0; r < kRanks; ++r)
      if (plain[r] && Value(rank, r, bit) > player) beating += plain[r];
    for (int m = k + 1; m < suitedCount; ++m)
      beating += Value(rank, Rank(suited[m]), bit | SuitedBit(suited[m])) > player;
  }
  return beating;
}

}  // namespace handeval
