#include "ui/ResolutionRules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "ui/CameraResolution.h"
#include "ui/ResolutionConfig.h"

namespace {

constexpr float kDesign = ResolutionConfig::DefaultAspectRatio;

TEST(ResolutionConfig, TheDesignAndItsAspect) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(ResolutionConfig::DefaultAspectRatio), 0x3FE38BACu);
  EXPECT_EQ(ResolutionConfig::DesignResolution, (engine::Vector2{1280, 720}));
  EXPECT_EQ(CameraResolution().designAspect, kDesign);
}

// The screens the scenes must adapt to, and what each rule makes of them.
struct Screen {
  const char* name;
  float aspect;
  float fovFrom60;        // a 60-degree camera's adapted field of view
  float matchFactor;      // an overlay canvas's
  engine::Vector2 cover;  // a design-sized background's
};

const Screen kScreens[] = {
    {"2340x1080", 2340.0f / 1080.0f, 60, 1, {1280 * (2340.0f / 1080.0f) / (1280.0f / 720.0f), 720}},
    {"2048x1536",
     2048.0f / 1536.0f,
     75.17575f,
     0,
     {1280 * kDesign / (2048.0f / 1536.0f), 720 * kDesign / (2048.0f / 1536.0f)}},
    {"1920x1080, exactly 16:9", 1920.0f / 1080.0f, 60, 1, {1280, 720}},
    {"1280x720, the design", 1280.0f / 720.0f, 60, 1, {1280, 720}},
};

TEST(ResolutionRules, EachScreenAdaptsAsTheDesignMeans) {
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    EXPECT_NEAR(AdaptedFieldOfView(kDesign, screen.aspect, 60, 1000), screen.fovFrom60, 0.001f);
    EXPECT_NEAR(CameraResolution().CameraView(screen.aspect, 60, 30), screen.fovFrom60, 0.001f)
        << "the far plane cancels";
    EXPECT_EQ(CanvasMatchFactor(false, screen.aspect, kDesign), screen.matchFactor);
    EXPECT_EQ(CanvasMatchFactor(true, screen.aspect, kDesign), 1.0f)
        << "a world-space canvas always matches height";
    engine::Vector2 cover = BackgroundCoverSize({1280, 720}, screen.aspect, kDesign);
    EXPECT_NEAR(cover.x, screen.cover.x, 0.01f);
    EXPECT_NEAR(cover.y, screen.cover.y, 0.01f);
  }
}

TEST(ResolutionRules, TheFieldOfViewNeverNarrowsAndIsKeptExactlyOnWideScreens) {
  EXPECT_EQ(AdaptedFieldOfView(kDesign, 2340.0f / 1080.0f, 60, 1000), 60.0f);
  EXPECT_EQ(AdaptedFieldOfView(kDesign, 16.0f / 9.0f, 60, 1000), 60.0f);
  EXPECT_NEAR(AdaptedFieldOfView(kDesign, 4.0f / 3.0f, 40, 1000), 51.772f, 0.01f);
}

TEST(ResolutionRules, ABackgroundNarrowerThanAWideScreenIsWidenedOnly) {
  engine::Vector2 cover = BackgroundCoverSize({1000, 1000}, 2340.0f / 1080.0f, kDesign);
  EXPECT_NEAR(cover.x, 1000 * 2340.0f / 1080.0f, 0.01f);
  EXPECT_EQ(cover.y, 1000);
}

TEST(ResolutionRules, TheBackgroundsLogLine) {
  EXPECT_EQ(BackgroundAspectLine(2340.0f / 1080.0f, kDesign, 1280.0f / 720.0f),
            "screenAspectRatio 2.166667 uiAspectRatio 1.7777 backgroundAspectRatio 1.777778");
}

}  // namespace
