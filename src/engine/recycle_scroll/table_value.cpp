/*
 * Orders table cells and turns them into text by testing which alternative the variant holds. A
 * comparison tries empties, then integer pairs, then mixed numbers as doubles, then strings, and
 * otherwise ends in a tie.
 */
#include "engine/recycle_scroll/table_value.h"

#include <charconv>

namespace engine {

namespace {

bool AsNumber(const TableValue& value, double& out) {
  if (auto* i = std::get_if<std::int64_t>(&value)) return out = static_cast<double>(*i), true;
  if (auto* d = std::get_if<double>(&value)) return out = *d, true;
  // True counts as 1, so it ties with the integer 1.
  if (auto* b = std::get_if<bool>(&value)) return out = *b, true;
  return false;
}

template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareTableValues(const TableValue& a, const TableValue& b) {
  bool aEmpty = std::holds_alternative<std::monostate>(a), bEmpty = std::holds_alternative<std::monostate>(b);
  // The flags say "has a value": empty against 5 is Order(false, true), so -1, and two empties
  // give 0.
  if (aEmpty || bEmpty) return Order(!aEmpty, !bEmpty);
  auto* ai = std::get_if<std::int64_t>(&a);
  auto* bi = std::get_if<std::int64_t>(&b);
  if (ai && bi) return Order(*ai, *bi);  // exact beyond 2^53
  double x, y;
  if (AsNumber(a, x) && AsNumber(b, y)) return Order(x, y);
  auto* as = std::get_if<std::string>(&a);
  auto* bs = std::get_if<std::string>(&b);
  if (as && bs) return as->compare(*bs) < 0 ? -1 : (*as == *bs ? 0 : 1);
  return 0;
}

std::string TableValueText(const TableValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) {
    char text[32];  // the shortest that reads back the same
    // to_chars writes no terminator, so the end pointer it returns bounds the string.
    return {text, std::to_chars(text, text + sizeof text, *d).ptr};
  }
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

}  // namespace engine
