#include "upgrade/DiffrenceAssets.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Runtime {
namespace {

struct Total {
  std::vector<std::int64_t> sizes;
  std::optional<std::string> text;
};

class SizeTextTest : public ::testing::TestWithParam<Total> {};

TEST_P(SizeTextTest, RoundsTheTotalUpToWholeKilobytesOrMegabytes) {
  DiffrenceAssets difference;
  for (auto size : GetParam().sizes) difference.Add({"f", 1, size});
  difference.Finish();
  EXPECT_EQ(difference.size, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SizeTextTest,
    ::testing::Values(Total{{1048576}, "1MB"}, Total{{1048575}, "1024KB"}, Total{{1}, "1KB"},
                      Total{{524288}, "512KB"}, Total{{1048576, 1048576, 1}, "3MB"}, Total{{}, std::nullopt},
                      Total{{0, 0}, std::nullopt}, Total{{5, -5}, std::nullopt}, Total{{-10}, std::nullopt},
                      Total{{std::numeric_limits<std::int64_t>::max(), 1}, "8796093022208MB"}));

TEST(DiffrenceAssets, KeepsTheTotalInSinglePrecisionKibiAndMebibytes) {
  DiffrenceAssets difference;
  difference.Add({"a", 1, 1572864});
  difference.Add({"b", 2, 1});
  difference.Finish();
  EXPECT_FLOAT_EQ(difference.kb(), 1536.0009765625f);
  EXPECT_FLOAT_EQ(difference.mb(), 1536.0009765625f / 1024);
  EXPECT_EQ(difference.size, "2MB");
  EXPECT_EQ(difference.totalBytes(), 1572865);
}

TEST(DiffrenceAssets, ANameListedTwiceHasOneMapEntry) {
  DiffrenceAssets difference;
  difference.Add({"a", 1, 10});
  difference.Add({"a", 2, 20});
  EXPECT_EQ(difference.assets.size(), 2u);
  EXPECT_EQ(difference.assetDic, (std::map<std::string, bool>{{"a", true}}));
  EXPECT_EQ(difference.totalBytes(), 30);
}

}  // namespace
}  // namespace Runtime
