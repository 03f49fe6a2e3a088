#include "cards/reference/reference_cards.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "cards/card_log.h"
#include "cards/reference/fixed_containers.h"

namespace reference {
namespace {

struct HeapContainers {
  using List = std::vector<int>;
  using Counts = std::map<int, int>;
};
struct InlineContainers {
  using List = FixedList<8>;
  using Counts = FixedCounts<8>;
};

template <typename C>
struct Steps {
  using List = typename C::List;
  using Counts = typename C::Counts;

  struct Entry {
    int count = 0;
    E_NN_TYPE type = E_NN_TYPE::NN_TYPT_INVALID;
    List best;
  };

  static List Nums(const List& cards) {
    List nums;
    for (int card : cards) nums.push_back(card & 0xf);
    return nums;
  }
  static Counts CountOf(const List& values) {
    Counts counts;
    for (int v : values) ++counts[v];
    return counts;
  }
  static int Most(const Counts& counts) {
    int most = 0;
    for (const auto& entry : counts) most = std::max(most, entry.second);
    return most;
  }
  static bool Contains(const List& list, int t) {
    return std::find(list.begin(), list.end(), t) != list.end();
  }
  static bool ContainsAll(const List& list, const List& subset) {
    for (int t : subset)
      if (!Contains(list, t)) return false;
    return true;
  }
  static bool SameSuit(const List& cards) {
    const int suit = cards[0] & 0xf0;
    for (int card : cards)
      if ((card & 0xf0) != suit) return false;
    return true;
  }
  static bool Straight(const List& nums, const Counts& counts, int space) {
    for (const auto& entry : counts)
      if (entry.second >= 2) return false;
    List low;
    for (int n = 2; n <= space + 1; ++n) low.push_back(n);
    low.push_back(14);
    if (ContainsAll(low, nums)) return true;
    for (size_t i = 0; i < nums.size(); ++i)
      for (size_t j = i + 1; j < nums.size(); ++j)
        if (std::abs(nums[i] - nums[j]) > space) return false;
    return true;
  }

  static E_NN_TYPE Type(const List& cards) {
    if (cards.size() != 5) return E_NN_TYPE::NN_TYPE_NN_N0;
    const List nums = Nums(cards);
    const Counts counts = CountOf(nums);
    const bool flush = SameSuit(cards);
    const bool straight = Straight(nums, counts, 4);
    const int most = Most(counts);
    const size_t distinct = counts.size();
    if (flush && straight)
      return Contains(nums, 14) && Contains(nums, 13) ? E_NN_TYPE::NN_TYPE_NN_KING
                                                      : E_NN_TYPE::NN_TYPE_NN_FLUSH;
    if (most >= 4) return E_NN_TYPE::NN_TYPE_NN_BOMB4;
    if (distinct < 3) return E_NN_TYPE::NN_TYPE_NN_HULU;
    if (flush) return E_NN_TYPE::NN_TYPE_NN_SAMEKIND;
    if (straight) return E_NN_TYPE::NN_TYPE_NN_STRAIGHT;
    if (most >= 3) return E_NN_TYPE::NN_TYPE_NN_BOMB3;
    if (distinct < 4) return E_NN_TYPE::NN_TYPE_NN_2P;
    if (most >= 2) return E_NN_TYPE::NN_TYPE_NN_1P;
    return E_NN_TYPE::NN_TYPE_NN_N0;
  }

  // The numbers ordered by their count, larger first, then by number, higher first.
  static List ByCountThenNumber(const List& nums) {
    const Counts counts = CountOf(nums);
    List keys;
    for (int n : nums) keys.push_back(counts.at(n) * 16 + n);
    std::sort(keys.begin(), keys.end(), std::greater<>());
    List ordered;
    for (int key : keys) ordered.push_back(key % 16);
    return ordered;
  }

  static int Compare(const List& hand1, const List& hand2, E_NN_TYPE type) {
    List nums1 = Nums(hand1), nums2 = Nums(hand2);
    if (type == E_NN_TYPE::NN_TYPE_NN_FLUSH || type == E_NN_TYPE::NN_TYPE_NN_STRAIGHT) {
      const List wheel = {2, 3, 4, 5, 14};
      if (ContainsAll(nums1, nums2) && ContainsAll(nums2, nums1)) return 0;
      if (ContainsAll(wheel, nums1)) return -1;
      if (ContainsAll(wheel, nums2)) return 1;
    }
    nums1 = ByCountThenNumber(nums1);
    nums2 = ByCountThenNumber(nums2);
    // Hands of unequal size are outside the contract: only the common positions are compared.
    for (size_t i = 0; i < nums1.size() && i < nums2.size(); ++i) {
      if (nums1[i] > nums2[i]) return 1;
      if (nums1[i] < nums2[i]) return -1;
    }
    return 0;
  }

  static List Without(const List& cards, size_t index) {
    List copy(cards);
    copy.erase(copy.begin() + index);
    return copy;
  }

  static void Consider(const List& candidate, E_NN_TYPE& bestType, List& best) {
    const E_NN_TYPE type = Type(candidate);
    if (type > bestType || (type == bestType && Compare(candidate, best, bestType) == 1)) {
      bestType = type;
      best = candidate;
    }
  }

  static E_NN_TYPE Best(const List& cards, const List& community, List& best) {
    best.clear();
    List all(community);
    all.insert(all.end(), cards.begin(), cards.end());
    if (all.size() < 5 || all.size() > 7) return E_NN_TYPE::NN_TYPT_INVALID;
    E_NN_TYPE bestType = E_NN_TYPE::NN_TYPT_INVALID;
    if (all.size() == 5) {
      bestType = Type(all);
      best = all;
    } else if (all.size() == 6) {
      for (size_t i = 0; i < 6; ++i) Consider(Without(all, i), bestType, best);
    } else {
      for (size_t i = 0; i < 7; ++i)
        for (size_t j = i + 1; j < 7; ++j) Consider(Without(Without(all, j), i), bestType, best);
    }
    return bestType;
  }

  static std::string Key(const List& best, E_NN_TYPE type) {
    const Counts counts = CountOf(Nums(best));
    std::vector<std::pair<int, int>> groups;  // (size, number)
    for (const auto& entry : counts) groups.emplace_back(entry.second, entry.first);
    std::sort(groups.begin(), groups.end());
    std::string key = NNTypeName(type);
    for (const auto& [size, number] : groups) key.append(size, static_cast<char>('a' + number - 2));
    if (handeval::LogEnabled()) handeval::LogLine("[CardInstensity] >> sResult:" + key);
    return key;
  }

  static void CardMap(const vecc_t& allCards, const List& community, std::map<std::string, Entry>& result) {
    const vecc_t cards(allCards);
    for (size_t j = 0; j < cards.size(); ++j)
      for (size_t i = j + 1; i < cards.size(); ++i) {
        const List pair = {cards[j], cards[i]};
        List best;
        const E_NN_TYPE type = Best(pair, community, best);
        Entry& entry = result[Key(best, type)];
        if (++entry.count == 1) {
          entry.type = type;
          entry.best = best;
        }
      }
  }

  static void StartingHand(const List& hand, int& total, int& exclude) {
    List sorted(hand);
    std::sort(sorted.begin(), sorted.end(), [](int a, int b) { return (a & 0xf) > (b & 0xf); });
    const int first = sorted[0] & 0xf, second = sorted[1] & 0xf;
    const List nums = Nums(sorted);
    const size_t distinct = CountOf(nums).size();
    total = 1326;
    if (Contains(nums, 14) && distinct <= 1) {
      exclude = 0;
    } else if (distinct < 2) {
      exclude = 84 - 6 * first;
    } else if (Contains(nums, 14)) {
      exclude = 130 - 4 * second;
    } else {
      exclude = 1418 - 92 * first - 4 * second;
    }
  }

  static int Strength(const List& hand, const vecc_t& unseen, const List& community) {
    int total = 0, exclude = 0;
    if (community.empty()) {
      StartingHand(hand, total, exclude);
    } else {
      std::map<std::string, Entry> result;
      CardMap(unseen, community, result);
      List best;
      const E_NN_TYPE type = Best(hand, community, best);
      const std::string key = Key(best, type);
      for (const auto& [entryKey, entry] : result) {
        if (handeval::LogEnabled())
          handeval::LogLine("[CardInstensity] >> mResult key:" + entryKey +
                            ", value:" + std::to_string(entry.count) + ", cur_hash_key:" + key);
        total += entry.count;
        if (entry.type > type || (entry.type == type && Compare(entry.best, best, type) == 1))
          exclude += entry.count;
      }
    }
    int iRet = 0;
    if (total != 0)
      iRet = static_cast<int>(
          std::floor(static_cast<float>(total - exclude) * 100.0f / static_cast<float>(total)));
    if (handeval::LogEnabled())
      handeval::LogLine("[CardInstensity] >> mResult total_num:" + std::to_string(total) +
                        ", total_exclude_num:" + std::to_string(exclude) + ", iRet:" + std::to_string(iRet));
    return std::clamp(iRet, 1, 100);
  }
};

// Runs f with the steps of the chosen containers.
template <typename F>
auto With(Containers containers, F&& f) {
  return containers == Containers::Heap ? f(Steps<HeapContainers>{}) : f(Steps<InlineContainers>{});
}

}  // namespace

E_NN_TYPE getnn(const vecc_t& cards, Containers containers) {
  return With(containers, [&](auto steps) {
    using S = decltype(steps);
    return cards.size() == 5 ? S::Type(typename S::List(cards.begin(), cards.end()))
                             : E_NN_TYPE::NN_TYPE_NN_N0;
  });
}

E_NN_TYPE getnn(const vecc_t& cards, const vecc_t& community, vecc_t& best, Containers containers) {
  best.clear();
  // The inline lists hold at most eight cards; larger inputs are invalid either way.
  if (cards.size() + community.size() > 7) return E_NN_TYPE::NN_TYPT_INVALID;
  return With(containers, [&](auto steps) {
    using S = decltype(steps);
    typename S::List out;
    const E_NN_TYPE type = S::Best(typename S::List(cards.begin(), cards.end()),
                                   typename S::List(community.begin(), community.end()), out);
    best.assign(out.begin(), out.end());
    return type;
  });
}

int compare(const vecc_t& hand1, const vecc_t& hand2, E_NN_TYPE type, Containers containers) {
  return With(containers, [&](auto steps) {
    using S = decltype(steps);
    return S::Compare(typename S::List(hand1.begin(), hand1.end()),
                      typename S::List(hand2.begin(), hand2.end()), type);
  });
}

std::string hash_key(const vecc_t& best, E_NN_TYPE type, Containers containers) {
  return With(containers, [&](auto steps) {
    using S = decltype(steps);
    return S::Key(typename S::List(best.begin(), best.end()), type);
  });
}

int calhandcardpoint(const vecc_t& hand, const vecc_t& unseen, const vecc_t& community,
                     Containers containers) {
  return With(containers, [&](auto steps) {
    using S = decltype(steps);
    return S::Strength(typename S::List(hand.begin(), hand.end()), unseen,
                       typename S::List(community.begin(), community.end()));
  });
}

}  // namespace reference
