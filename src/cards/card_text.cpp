#include "cards/card_text.h"

#include <cctype>
#include <charconv>

#include "cards/board_eval.h"
#include "engine/escaped_text.h"

namespace {

constexpr std::string_view kRanks = "23456789TJQKA";
constexpr std::string_view kSuits = "dchs";

// Enough of a card word to find it in the input; a long one is most likely not meant as a card.
constexpr size_t kQuotedBytes = 32;

[[noreturn]] void Malformed(std::string_view text) {
  throw CardTextError("malformed card " + engine::QuotedExcerpt(text, kQuotedBytes));
}

int32_t ParseInteger(std::string_view text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string_view digits = hex ? text.substr(2) : text;
  int value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 0xff)
    Malformed(text);
  return value;
}

}  // namespace

int32_t ParseCard(std::string_view text) {
  if (text.empty()) Malformed(text);
  if (std::isdigit(static_cast<unsigned char>(text[0])) && text.size() != 2) return ParseInteger(text);
  if (text.size() != 2) Malformed(text);
  const size_t rank = kRanks.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  const size_t suit = kSuits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(text[1]))));
  if (rank == std::string_view::npos || suit == std::string_view::npos) {
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return ParseInteger(text);
    Malformed(text);
  }
  return static_cast<int32_t>(suit) << 4 | static_cast<int32_t>(rank + 2);
}

vecc_t ParseCards(std::string_view text) {
  vecc_t cards;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find_first_of(" ,\t", pos);
    const std::string_view word = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (!word.empty()) cards.push_back(ParseCard(word));
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return cards;
}

std::string FormatCard(int32_t card) {
  if (handeval::IsDeckCard(card)) return {kRanks[(card & 0xf) - 2], kSuits[card >> 4]};
  char buffer[16];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint32_t>(card), 16);
  return "0x" + std::string(buffer, end);
}

std::string FormatCards(const vecc_t& cards) {
  std::string text;
  for (int32_t card : cards) {
    if (!text.empty()) text += ' ';
    text += FormatCard(card);
  }
  return text;
}
