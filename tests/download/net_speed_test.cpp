#include "download/NetSpeed.h"

#include <gtest/gtest.h>

namespace Runtime {
namespace {

TEST(NetSpeedTest, ReadsKilobytesOrMegabytesAndResets) {
  auto& speed = NetSpeed::Instance();
  speed.Speed();
  speed.AddDownloadSize(1024);
  speed.AddDownloadSize(512);
  EXPECT_EQ(speed.Speed(), "1.50Kb");
  speed.AddDownloadSize(3ull * 1024 * 1024);
  EXPECT_EQ(speed.Speed(), "3.00Mb");
  EXPECT_EQ(speed.Speed(), "0.00Kb");
  EXPECT_EQ(speed.downloadedDataSize(), 0u);
}

}  // namespace
}  // namespace Runtime
