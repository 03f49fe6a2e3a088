// Card text as `cardshell hand` reads it: a card list, printed and read back as the same cards,
// evaluated when it makes a hand (its first two cards the hand, the rest the board), and the
// strength-case line of a batch.
#include <cstdlib>
#include <stdexcept>

#include "cards/card_text.h"
#include "cards/hand_tool.h"
#include "fuzz_input.h"

namespace {

void EvaluateList(const std::string& text) {
  const vecc_t cards = ParseCards(text);
  if (ParseCards(FormatCards(cards)) != cards) std::abort();
  const auto split = cards.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(cards.size(), 2));
  const vecc_t hand(cards.begin(), split), board(split, cards.end());
  CheckEvalCards(hand, board);
  (void)FormatCards(EvaluateHand(hand, board).best);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  try {
    EvaluateList(text);
  } catch (const std::invalid_argument&) {
  }
  try {
    CheckStrengthCase(ParseStrengthCase(text));
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
