#include "app/commands/hand_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "cards/card_instensity_utils.h"
#include "cards/card_text.h"
#include "cards/hand_tool.h"
#include "engine/log.h"

namespace app {
namespace {

struct HandOptions {
  std::string hand, board, unseen;
  bool batch = false;
  bool log = false;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << message << '\n';
  throw CLI::RuntimeError(1);
}

int StrengthOf(const StrengthCase& c) {
  CheckStrengthCase(c);
  const vecc_t unseen = c.unseen ? *c.unseen : UnseenCards(c.hand, c.board);
  return CardInstensityUtils().calhandcardpoint(c.hand, unseen, c.board);
}

void RunEval(const HandOptions& options) {
  try {
    const vecc_t hand = ParseCards(options.hand), board = ParseCards(options.board);
    CheckEvalCards(hand, board);
    const HandEvaluation e = EvaluateHand(hand, board);
    std::cout << NNTypeName(e.type) << ' ' << FormatCards(e.best) << '\n';
  } catch (const std::invalid_argument& e) {
    Fail(e.what());
  }
}

void RunStrength(const HandOptions& options, const CLI::App& command) {
  engine::Log::SetEnabled(options.log);
  if (!options.batch) {
    if (options.hand.empty()) Fail("--hand is required unless --batch is given");
    try {
      StrengthCase c{ParseCards(options.hand), ParseCards(options.board), std::nullopt};
      if (command.count("--unseen")) c.unseen = ParseCards(options.unseen);
      std::cout << StrengthOf(c) << '\n';
    } catch (const std::invalid_argument& e) {
      Fail(e.what());
    }
    return;
  }
  std::string line;
  for (int number = 1; std::getline(std::cin, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      std::cout << StrengthOf(ParseStrengthCase(line)) << '\n';
    } catch (const std::invalid_argument& e) {
      Fail("line " + std::to_string(number) + ": " + e.what());
    }
  }
}

}  // namespace

void AddHandCommand(CLI::App& root) {
  auto options = std::make_shared<HandOptions>();
  CLI::App* hand = root.add_subcommand("hand", "Evaluate poker hands (cards as Kh, Td, 2c or integers)");
  hand->require_subcommand(1);

  CLI::App* eval = hand->add_subcommand("eval", "Print the hand type and the best five cards");
  eval->add_option("--hand", options->hand, "The private cards")->required();
  eval->add_option("--board", options->board, "The community cards");
  eval->callback([options] { RunEval(*options); });

  CLI::App* strength = hand->add_subcommand("strength", "Print the hand-strength percentage");
  strength->add_option("--hand", options->hand, "The two private cards");
  strength->add_option("--board", options->board, "The community cards (none, or three to five)");
  strength->add_option("--unseen", options->unseen,
                       "Candidate opponent cards (default: the rest of the deck)");
  strength->add_flag("--batch", options->batch, "Read 'HAND | BOARD | UNSEEN' lines from standard input");
  strength->add_flag("--log", options->log, "Write the evaluator's log lines to standard error");
  strength->callback([options, strength] { RunStrength(*options, *strength); });
}

}  // namespace app
