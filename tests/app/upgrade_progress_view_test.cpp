#include "app/upgrade_progress_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/progress_bar.h"

namespace app {
namespace {

using Stage = Runtime::UnpackCount::Stage;

TEST(UpgradeProgressView, CountsTheUnpackingByEntriesAndIsFullOnceItIsOver) {
  struct Case {
    Runtime::UnpackCount count;
    float value;
    const char* text;
  } cases[] = {
      {{Stage::None, 0, 0}, 0.25f, "Downloading...25.0% (1/4 KB) (1 KB/s)"},
      {{Stage::Running, 0, 2000}, 0, "unpacking 0/2000 files"},
      {{Stage::Running, 812, 2000}, 0.406f, "unpacking 812/2000 files"},
      {{Stage::Running, 2000, 2000}, 1, "unpacking 2000/2000 files"},
      {{Stage::Running, 3, 2}, 1, "unpacking 3/3 files"},  // an archive that lists too few
      {{Stage::Running, 0, 0}, 0, "unpacking 0/0 files"},
      {{Stage::Done, 2000, 2000}, 1, "Decompressing files (99%)..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto view = UpgradeProgressView(
        0.25f, c.count.stage == Stage::None ? c.text : "Decompressing files (99%)...", c.count);
    EXPECT_FLOAT_EQ(view.value, c.value);
    EXPECT_EQ(view.text, c.text);
  }
}

// The terminal's bar through an unpacking of four entries whose scene bar stops at 99%: it moves by
// entries with one percentage and is drawn full at the end, before the boot is over.
TEST(UpgradeProgressView, TheTerminalBarReachesFullAtTheEndOfTheUnpacking) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    ProgressBar bar(out, 60);
    Runtime::UnpackCount count{Stage::Running, 0, 4};
    for (std::uint64_t unpacked = 0; unpacked <= 4; ++unpacked) {
      count.unpacked = unpacked;
      auto view =
          UpgradeProgressView(0.99f * static_cast<float>(unpacked) / 4,
                              "Decompressing files (" + std::to_string(99 * unpacked / 4) + "%)...", count);
      bar.Show(view.value, view.text);
    }
    count.stage = Stage::Done;
    auto view = UpgradeProgressView(0.99f, "Copy files...", count);
    bar.Show(view.value, view.text);
    std::fflush(out);
    EXPECT_EQ(std::string(buffer, size),
              "\r\033[K[..............]   0% unpacking 0/4 files"
              "\r\033[K[####..........]  25% unpacking 1/4 files"
              "\r\033[K[#######.......]  50% unpacking 2/4 files"
              "\r\033[K[###########...]  75% unpacking 3/4 files"
              "\r\033[K[##############] 100% unpacking 4/4 files"
              "\r\033[K[##############] 100% Copy files...");
  }
  std::fclose(out);
  std::free(buffer);
}

}  // namespace
}  // namespace app
