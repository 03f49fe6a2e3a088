#include "app/progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace app {
namespace {

TEST(ProgressBar, RendersTheFilledShareAndTheText) {
  EXPECT_EQ(ProgressBar::Render(0.5f, "Downloading", 10), "[#####.....]  50% Downloading");
  EXPECT_EQ(ProgressBar::Render(0, "", 4), "[....]   0% ");
  EXPECT_EQ(ProgressBar::Render(1.7f, "x", 4), "[####] 100% x") << "clamped";
  EXPECT_EQ(ProgressBar::Render(ProgressBar::kNoBar, "Loading language...", 4), "Loading language...");
}

TEST(ProgressBar, LogLinesClearTheBarAndItIsRedrawnAfter) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    ProgressBar bar(out, 4);
    bar.Show(0.5f, "a");
    bar.Show(0.5f, "a");  // unchanged: not redrawn
    bar.Print("log line");
  }
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, size),
            "\r\033[K[##..]  50% a"
            "\r\033[Klog line\n"
            "\r\033[K[##..]  50% a\n");
  std::free(buffer);
}

}  // namespace
}  // namespace app
