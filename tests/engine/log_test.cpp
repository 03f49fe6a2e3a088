#include "engine/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureKeepsLevelsAndTextsUnprefixed) {
  LogCapture capture;
  Log::Info("first");
  Log::Error("second");
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.lines()[0].text, "first");
  EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"second"});
}

TEST(Log, SwitchedOffDropsLinesUntilSwitchedOn) {
  LogCapture capture;
  Log::SetEnabled(false);
  EXPECT_FALSE(Log::Enabled());
  Log::Error("lost");
  Log::SetEnabled(true);
  Log::Info("kept");
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text, "kept");
}

TEST(Log, CaptureRestoresPreviousSink) {
  std::vector<std::string> outer;
  auto previous = Log::SetSink([&](LogLevel, std::string_view t) { outer.emplace_back(t); });
  {
    LogCapture inner;
    Log::Info("inner");
  }
  Log::Info("outer");
  Log::SetSink(previous);
  EXPECT_EQ(outer, std::vector<std::string>{"outer"});
}

}  // namespace
}  // namespace engine
