/*
 * Checks how a fraction and a text become one terminal line, and what is written around log lines.
 * Some tests call Render directly with a column count; another drives a bar into a memory stream
 * and compares the exact bytes, escape codes included.
 */
#include "app/progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/terminal_text.h"

namespace app {
namespace {

TEST(ProgressBar, RendersTheFilledShareAndTheText) {
  EXPECT_EQ(ProgressBar::Render(0.5f, "Downloading", 41), "[#####.....]  50% Downloading");
  EXPECT_EQ(ProgressBar::Render(0, "", 17), "[....]   0% ");
  EXPECT_EQ(ProgressBar::Render(1.7f, "x", 17), "[####] 100% x") << "clamped";
  // Four cells times 0.999 is 3.996 and all four are drawn, while 99.9 percent is cut to 99, so
  // the number alone tells that work remains.
  EXPECT_EQ(ProgressBar::Render(0.999f, "x", 17), "[####]  99% x") << "100% only when done";
  EXPECT_EQ(ProgressBar::Render(ProgressBar::kNoBar, "Loading language...", 80), "Loading language...");
}

TEST(ProgressBar, ShowsOnePercentage) {
  // The text brings its own 50.0%, so Render leaves out the bar's. The result is 40 columns, one
  // under the limit: 13 for bar and space, 24 of text, 3 dots.
  EXPECT_EQ(ProgressBar::Render(0.5f, "Downloading...50.0% (512/1024 KB)", 41),
            "[#####.....] Downloading...50.0% (512...");
}

TEST(ProgressBar, FitsTheTerminalWidth) {
  const std::string text = "Downloading...12.5% (128/1024 KB) (64 KB/s)";
  for (int columns : {10, 20, 40, 60, 80, 200}) {
    auto line = ProgressBar::Render(0.125f, text, columns);
    EXPECT_LT(TerminalColumns(line), columns) << columns << ": " << line;
  }
  // Wide characters take two columns and are never split; colour tags take none.
  auto line = ProgressBar::Render(ProgressBar::kNoBar, "<color=#e7f6ff>检查版本中检查版本中</color>", 12);
  EXPECT_EQ(line, "检查版本...");
  EXPECT_EQ(CutToColumns("\xE6\xA3\x80", 1), ".") << "a character wider than the room";
}

TEST(ProgressBar, LogLinesClearTheBarAndItIsRedrawnAfter) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    ProgressBar bar(out, 17);
    bar.Show(0.5f, "a");
    bar.Show(0.5f, "a");  // unchanged: not redrawn
    bar.Print("log line");
    bar.Finish(true);
  }
  // Closing the stream brings buffer and size up to date, so it must come before they are read.
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, size),
            "\r\033[K[##..]  50% a"
            "\r\033[Klog line\n"
            "\r\033[K[##..]  50% a"
            "\r\033[K[####] 100% a\n")
      << "a completed boot ends the bar full";
  std::free(buffer);
}

TEST(ProgressBar, IsNotWantedOffATerminal) {
  std::FILE* file = std::tmpfile();
  EXPECT_FALSE(ProgressBar::Wanted(file));
  std::fclose(file);
}

}  // namespace
}  // namespace app
