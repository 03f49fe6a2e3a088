#include "app/screen_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/image_decode.h"

namespace {

TEST(ScreenSize, OnlyWidthByHeightWithSidesInRangeIsASize) {
  const std::string largest = std::to_string(engine::kMaxImageSide);
  struct Case {
    std::string text;
    std::optional<std::pair<int, int>> size;
  } cases[] = {
      {"1280x720", std::pair{1280, 720}},
      {"1x1", std::pair{1, 1}},
      {largest + "x" + largest, std::pair{engine::kMaxImageSide, engine::kMaxImageSide}},
      {"", std::nullopt},
      {"1280", std::nullopt},
      {"1280x", std::nullopt},
      {"x720", std::nullopt},
      {"0x720", std::nullopt},
      {"-1x720", std::nullopt},
      {"+1x720", std::nullopt},
      {"1280X720", std::nullopt},
      {"1280x720x3", std::nullopt},
      {" 1280x720", std::nullopt},
      {"1280x720 ", std::nullopt},
      {largest + "1x720", std::nullopt},
      {"99999999999999999999x720", std::nullopt},
  };
  for (const Case& c : cases) {
    auto size = app::ParseScreenSize(c.text);
    ASSERT_EQ(size.has_value(), c.size.has_value()) << '"' << c.text << '"';
    if (size) {
      EXPECT_EQ(std::pair(size->width, size->height), *c.size) << c.text;
    }
    EXPECT_EQ(app::ScreenSizeError(c.text).empty(), c.size.has_value()) << c.text;
  }
  EXPECT_EQ(app::ScreenSizeError("big"),
            "screen size big is not WIDTHxHEIGHT with sides from 1 to " + largest + " (such as 1280x720)");
}

}  // namespace
