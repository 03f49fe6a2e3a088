#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Deepest nesting accepted in JSON from outside the app. nlohmann's dump() and comparisons
// recurse, and the main thread (which hosts the JVM) has a small stack, so a deeper document is
// refused before anything walks it.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Throws nlohmann::json::parse_error when arrays and objects nest deeper than maxDepth; a
// malformed text is left for the parser to report.
void CheckJsonDepth(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

// Parses JSON from outside: parse errors and too deep nesting throw nlohmann::json::parse_error.
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text) {
  CheckJsonDepth(text);
  return Json::parse(text);
}

// As ParseJson, but a malformed or too deep text gives a discarded value (is_discarded()).
template <class Json = nlohmann::json>
Json ParseJsonOrDiscarded(std::string_view text) {
  try {
    CheckJsonDepth(text);
  } catch (const nlohmann::json::parse_error&) {
    return Json(Json::value_t::discarded);
  }
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace engine
