#include "engine/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

TEST(Log, LinesFromManyThreadsArriveWholeAndInEachThreadsOrder) {
  constexpr int kThreads = 4, kLines = 2000;
  LogCapture capture;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Info(std::to_string(t) + " " + std::to_string(i));
    });
  }
  for (auto& writer : writers) writer.join();
  ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kLines));
  std::vector<int> next(kThreads, 0);
  for (const auto& line : capture.lines()) {
    auto space = line.text.find(' ');
    int thread = std::stoi(line.text.substr(0, space));
    EXPECT_EQ(std::stoi(line.text.substr(space + 1)), next.at(thread)++) << line.text;
  }
}

TEST(Log, ASinkSwappedOutWhileAnotherThreadLogsIsDoneWithWhenTheSwapReturns) {
  LogCapture outer;
  std::atomic<bool> stop = false;
  std::size_t written = 0;
  std::thread writer([&] {
    while (!stop) {
      Log::Info("busy");
      ++written;
    }
  });
  struct Round {
    std::shared_ptr<std::atomic<std::size_t>> calls;
    std::size_t atSwap;
  };
  std::vector<Round> rounds;
  for (int i = 0; i < 200; ++i) {
    auto calls = std::make_shared<std::atomic<std::size_t>>(0);
    auto previous = Log::SetSink([calls](LogLevel, std::string_view) { ++*calls; });
    while (*calls == 0) std::this_thread::yield();  // the writer is in and out of this sink now
    Log::SetSink(std::move(previous));
    rounds.push_back({calls, *calls});
  }
  stop = true;
  writer.join();
  std::size_t caught = outer.lines().size();
  for (const auto& round : rounds) {
    EXPECT_EQ(*round.calls, round.atSwap) << "a sink swapped out is called no more";
    caught += round.atSwap;
  }
  EXPECT_EQ(caught, written) << "every line reached exactly one sink";
}

}  // namespace
}  // namespace engine
