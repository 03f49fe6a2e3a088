// Hand strength with logging off: the table-driven estimate against the step-by-step reference (with
// the heap-allocated lists and maps of its description), before the flop and on the flop, turn and river.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "cards/card_instensity_utils.h"
#include "cards/reference/reference_cards.h"

namespace {

struct Case {
  vecc_t hand, unseen, board;
};

// Fixed random deals, so every run and every implementation sees the same cases.
std::vector<Case> Cases(int boardSize, int count) {
  std::mt19937 rng(1234u + static_cast<unsigned>(boardSize));
  std::vector<Case> cases;
  for (int n = 0; n < count; ++n) {
    vecc_t deck = FreshDeck();
    std::shuffle(deck.begin(), deck.end(), rng);
    cases.push_back({vecc_t(deck.begin(), deck.begin() + 2), vecc_t(deck.begin() + 2 + boardSize, deck.end()),
                     vecc_t(deck.begin() + 2, deck.begin() + 2 + boardSize)});
  }
  return cases;
}

void Fast(benchmark::State& state) {
  const auto cases = Cases(static_cast<int>(state.range(0)), 256);
  CardInstensityUtils utils;
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(utils.calhandcardpoint(c.hand, c.unseen, c.board));
  }
}

void Reference(benchmark::State& state) {
  const auto cases = Cases(static_cast<int>(state.range(0)), 16);
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(
        reference::calhandcardpoint(c.hand, c.unseen, c.board, reference::Containers::Heap));
  }
}

// Board sizes: 0 before the flop, 3 flop, 4 turn, 5 river.
void Streets(benchmark::internal::Benchmark* b) {
  for (int board : {0, 3, 4, 5}) b->Arg(board);
}

BENCHMARK(Fast)->Apply(Streets)->Unit(benchmark::kNanosecond);
BENCHMARK(Reference)->Apply(Streets)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
