// Hand strength on fresh random deals: every repetition draws new cases for each street (before
// the flop, flop, turn, river) and times one pass over all of them with the log off, and with the
// log on (a sink that takes every line, so the texts are built as in the app), in alternating
// order; the step-by-step reference (heap-allocated lists and maps, as described) runs on the first
// cases of each draw for scale. Prints one line per figure: "STREET VARIANT ns_per_call".
//   bench_cards REPETITIONS CASES REFERENCE_CASES
// With --write it only writes fresh cases as "HAND | BOARD | UNSEEN" lines, for the shipped
// `cardshell hand strength --batch`:
//   bench_cards --write BOARD_SIZE CASES FILE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/card_instensity_utils.h"
#include "cards/card_log.h"
#include "cards/card_text.h"
#include "cards/reference/reference_cards.h"

namespace {

struct Case {
  vecc_t hand, unseen, board;
};

constexpr int kBoardSizes[] = {0, 3, 4, 5};

const char* StreetName(int boardSize) {
  switch (boardSize) {
    case 0:
      return "preflop";
    case 3:
      return "flop";
    case 4:
      return "turn";
    default:
      return "river";
  }
}

// Deals from a freshly shuffled deck: two private cards, the board, and the rest unseen in the
// shuffled order.
std::vector<Case> Draw(int boardSize, int count, std::mt19937& rng) {
  std::vector<Case> cases;
  cases.reserve(count);
  for (int n = 0; n < count; ++n) {
    vecc_t deck = FreshDeck();
    std::shuffle(deck.begin(), deck.end(), rng);
    cases.push_back({vecc_t(deck.begin(), deck.begin() + 2), vecc_t(deck.begin() + 2 + boardSize, deck.end()),
                     vecc_t(deck.begin() + 2, deck.begin() + 2 + boardSize)});
  }
  return cases;
}

struct Pass {
  double nsPerCall;
  long long checksum;  // the sum of the results: every variant must agree on the same cases
};

Pass Time(const std::vector<Case>& cases, size_t count, const std::function<int(const Case&)>& evaluate) {
  long long checksum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < count; ++i) checksum += evaluate(cases[i]);
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count() / static_cast<double>(count), checksum};
}

int Fast(const Case& c) { return CardInstensityUtils().calhandcardpoint(c.hand, c.unseen, c.board); }

// The log on: every line reaches a sink that keeps its length, as the app's log would take it.
Pass TimeLogged(const std::vector<Case>& cases, size_t& logged) {
  const handeval::LogSink previous =
      handeval::SetLogSink({nullptr, [&logged](const std::string& line) { logged += line.size(); }});
  const Pass pass = Time(cases, cases.size(), Fast);
  handeval::SetLogSink(previous);
  return pass;
}

int Reference(const Case& c) {
  return reference::calhandcardpoint(c.hand, c.unseen, c.board, reference::Containers::Heap);
}

void Report(int boardSize, const char* variant, double value) {
  std::printf("%s %s %.1f\n", StreetName(boardSize), variant, value);
}

void RunRepetition(int repetition, int count, int referenceCount, std::mt19937& rng) {
  for (int boardSize : kBoardSizes) {
    const auto cases = Draw(boardSize, count, rng);
    size_t logged = 0;
    Pass off{}, on{};
    if (repetition % 2 == 0) {
      off = Time(cases, cases.size(), Fast);
      on = TimeLogged(cases, logged);
    } else {
      on = TimeLogged(cases, logged);
      off = Time(cases, cases.size(), Fast);
    }
    if (off.checksum != on.checksum) throw std::runtime_error("the log changed the results");
    const size_t sample = std::min<size_t>(referenceCount, cases.size());
    const Pass ref = Time(cases, sample, Reference);
    if (ref.checksum != Time(cases, sample, Fast).checksum) throw std::runtime_error("reference differs");
    Report(boardSize, "off", off.nsPerCall);
    Report(boardSize, "on", on.nsPerCall);
    Report(boardSize, "reference", ref.nsPerCall);
    Report(boardSize, "log_bytes_per_call", static_cast<double>(logged) / static_cast<double>(count));
  }
}

void WriteBatch(int boardSize, int count, const char* path, std::mt19937& rng) {
  std::ofstream out(path);
  for (const Case& c : Draw(boardSize, count, rng))
    out << FormatCards(c.hand) << " | " << FormatCards(c.board) << " | " << FormatCards(c.unseen) << '\n';
  if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  std::mt19937 rng(std::random_device{}());
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "--write") {
    WriteBatch(std::stoi(args[1]), std::stoi(args[2]), argv[4], rng);
    return 0;
  }
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: %s REPETITIONS CASES REFERENCE_CASES | --write BOARD_SIZE CASES FILE\n",
                 argv[0]);
    return 2;
  }
  for (int repetition = 0; repetition < std::stoi(args[0]); ++repetition)
    RunRepetition(repetition, std::stoi(args[1]), std::stoi(args[2]), rng);
  return 0;
}
