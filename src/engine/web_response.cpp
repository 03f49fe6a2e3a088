/*
 * Matches header names whatever their letter case; the prefix test and the header lookup both rest
 * on EqualsNoCase.
 */
#include "engine/web_response.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for a negative char, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::optional<std::string> WebResponse::Header(std::string_view name) const {
  std::optional<std::string> value;
  for (const auto& [field, text] : headers) {
    if (!EqualsNoCase(field, name)) continue;
    // Two matching fields "a" and "b" give "a, b"; a field with empty text still counts as
    // present.
    value = value ? *value + ", " + text : text;
  }
  return value;
}

}  // namespace engine
