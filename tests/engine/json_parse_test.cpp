#include "engine/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(std::size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonParse, NestingUpToTheLimitParsesAndDeeperIsRefused) {
  EXPECT_NO_THROW(ParseJson(Nested(kMaxJsonDepth)));
  EXPECT_THROW(ParseJson(Nested(kMaxJsonDepth + 1)), nlohmann::json::parse_error);
  EXPECT_TRUE(ParseJsonOrDiscarded(Nested(kMaxJsonDepth + 1)).is_discarded());
  EXPECT_FALSE(ParseJsonOrDiscarded(Nested(kMaxJsonDepth)).is_discarded());
}

TEST(JsonParse, ADeepDocumentIsRefusedWithoutRecursingThroughIt) {
  // Deep enough to overflow a recursive walk on a small stack: refused by the scan alone.
  auto text = "{\"version\":{\"android\":" + Nested(200000) + "}}";
  EXPECT_TRUE(ParseJsonOrDiscarded<nlohmann::ordered_json>(text).is_discarded());
  try {
    CheckJsonDepth(text);
    FAIL() << "no error";
  } catch (const nlohmann::json::parse_error& e) {
    EXPECT_NE(std::string(e.what()).find("nesting deeper than 64 levels"), std::string::npos) << e.what();
  }
}

TEST(JsonParse, BracketsInsideStringsAndMixedNestingCountRight) {
  struct Case {
    std::string text;
    bool refused;
  };
  const Case cases[] = {
      {"{\"a\":\"" + std::string(500, '[') + "\"}", false},  // brackets inside a string
      {"[\"\\\"" + std::string(500, '{') + "\"]", false},    // after an escaped quote
      {"[\"\\\\\"" + Nested(kMaxJsonDepth) + "]", true},     // an escaped backslash ends the escape
      {Nested(kMaxJsonDepth / 2, '{', '}') + Nested(kMaxJsonDepth), false},  // siblings, not nested
      {std::string(kMaxJsonDepth, '[') + "{\"a\":1}" + std::string(kMaxJsonDepth, ']'), true},
      {std::string(1000, ']'), false},  // malformed, left to the parser
  };
  for (const auto& c : cases) {
    bool refused = false;
    try {
      CheckJsonDepth(c.text);
    } catch (const nlohmann::json::parse_error&) {
      refused = true;
    }
    EXPECT_EQ(refused, c.refused) << c.text.substr(0, 80);
  }
}

}  // namespace
}  // namespace engine
