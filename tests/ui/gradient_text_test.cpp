/*
 * Checks the colours that GradientText gives a text's vertices, and in the last test the pixels
 * that reach the screen. A test sets up the gradient, then Colors runs a frame and reads the
 * vertices as the modifiers left them. In the expected lists the first two entries are the bottom
 * edge and the last two the top, while the first and last are the left edge. The untouched effect
 * runs black to white from left to right and multiplies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/screen.h"
#include "engine/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui_fixture.h"
#include "ui/GradientText.h"

namespace Runtime {
namespace {

using engine::Color;

constexpr Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// A white text 200 x 100 at the centre with a gradient effect; its quad is lower left, lower
// right, upper right, upper left.
class GradientTextTest : public engine::UiTest {
 protected:
  GradientTextTest() {
    object->transform().sizeDelta = {200, 100};
    text = object->AddComponent<engine::Text>();
    gradient = object->AddComponent<GradientText>();
  }

  std::vector<Color> Colors() {
    // Changes to the text or the effect reach the vertices when a frame rebuilds them, so the
    // frame has to come before the read.
    Frame();
    std::vector<Color> colors;
    for (const auto& vertex : text->vertices()) colors.push_back(vertex.color);
    return colors;
  }

  // Vertex colours are kept in steps of 1/255, so a gradient value of one half is 127.5 steps and
  // is expected as level 128.
  static Color Grey(int level) {
    float v = static_cast<float>(level) / 255.0f;
    return {v, v, v, 1};
  }

  engine::GameObject* object = engine::GameObject::Create("Title", canvas);
  engine::Ref<engine::Text> text;
  engine::Ref<GradientText> gradient;
};

TEST_F(GradientTextTest, AVerticalDefaultMultiplyMakesAWhiteTextBlackAtTheBottomAndWhiteAtTheTop) {
  EXPECT_EQ(gradient->BlendMode(), GradientText::Blend::Multiply);
  gradient->setGradientType(GradientText::Type::Vertical);
  EXPECT_EQ(Colors(), (std::vector<Color>{kBlack, kBlack, kWhite, kWhite}));
}

TEST_F(GradientTextTest, AnOffsetOfAHalfHoldsTheLeftAtTheStartAndRunsTheRightToTheMiddle) {
  // The offset is subtracted from the position. The left edge gets 0 - 0.5, which is held at 0 and
  // stays black, and the right edge gets 1 - 0.5 = 0.5, the middle grey.
  gradient->setOffset(0.5f);
  EXPECT_EQ(Colors(), (std::vector<Color>{kBlack, Grey(128), Grey(128), kBlack}));
}

TEST_F(GradientTextTest, TheBlendModesCombineTheVertexColourWithTheGradientsOwn) {
  auto blue = std::make_shared<engine::Gradient>();
  // With a single colour key and a single alpha key the gradient is the same opaque blue at every
  // position, so position plays no part in the results.
  blue->SetKeys({{kBlue, 0}}, {{1, 0}});
  gradient->setEffectGradient(blue);
  text->setColor(kRed);
  struct Case {
    GradientText::Blend blend;
    Color expected;
  };
  // Red plus blue gives (1, 0, 1) with alpha held at 1, and red times blue gives 0 in each colour
  // channel. The value 7 has the same result as Override.
  for (const Case& c :
       {Case{GradientText::Blend::Add, {1, 0, 1, 1}}, Case{GradientText::Blend::Multiply, kBlack},
        Case{GradientText::Blend::Override, kBlue}, Case{GradientText::Blend{7}, kBlue}}) {
    SCOPED_TRACE(static_cast<int>(c.blend));
    gradient->setBlendMode(c.blend);
    EXPECT_EQ(Colors(), std::vector<Color>(4, c.expected));
  }
}

TEST_F(GradientTextTest, AZeroExtentTakesTheGradientAtZeroAndAnUnknownTypeChangesNothing) {
  object->transform().sizeDelta = {0, 100};
  // Subtracting -0.5 from position 0 would give 0.5 and a grey. Black shows that the offset does
  // not count when the width is zero.
  gradient->setOffset(-0.5f);
  EXPECT_EQ(Colors(), std::vector<Color>(4, kBlack));
  gradient->setGradientType(GradientText::Type{5});
  EXPECT_EQ(Colors(), std::vector<Color>(4, kWhite));
}

TEST_F(GradientTextTest, AnEffectTurnedOffLeavesTheVerticesToTheGraphic) {
  ASSERT_EQ(Colors()[0], kBlack);
  gradient->setEnabled(false);
  EXPECT_EQ(Colors(), std::vector<Color>(4, kWhite));
  gradient->setEnabled(true);
  EXPECT_EQ(Colors()[0], kBlack);
}

TEST_F(GradientTextTest, ModifiersRunInComponentOrderEachOnWhatTheLastLeft) {
  auto second = object->AddComponent<GradientText>();
  auto red = std::make_shared<engine::Gradient>();
  // The alpha of 0.5 is again 127.5 steps and becomes 128. Multiplied by red, the first effect's
  // white right side turns red and its black left side stays black.
  red->SetKeys({{kRed, 0}}, {{0.5f, 0}});
  second->setEffectGradient(red);
  // The first leaves black to white; the second multiplies by half-transparent red.
  EXPECT_EQ(Colors(), (std::vector<Color>{{0, 0, 0, Grey(128).r},
                                          {Grey(255).r, 0, 0, Grey(128).r},
                                          {1, 0, 0, Grey(128).r},
                                          {0, 0, 0, Grey(128).r}}));
}

// On the screen: a vertical red-to-blue gradient over a white block of text under an overlay
// canvas, its lowest inked pixels red and its highest blue.
TEST_F(GradientTextTest, TheScreenShowsTheGradientsEndColoursAtTheTextsEdges) {
  canvas->AddComponent<engine::Canvas>();
  canvas->GetComponent<engine::Image>()->setEnabled(false);  // a black screen behind the text
  text->setText("\u2588\u2588\u2588");  // full blocks: ink from the text's top to its bottom
  text->setFontSize(80);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  gradient->setGradientType(GradientText::Type::Vertical);
  auto redToBlue = std::make_shared<engine::Gradient>();
  redToBlue->SetKeys({{kRed, 0}, {kBlue, 1}}, {{1, 0}});
  gradient->setEffectGradient(redToBlue);
  Frame();
  const engine::Screen& screen = engine().screen();
  // Both start beyond the opposite end, so a column without ink fails the ASSERT_LT below instead
  // of sampling a wrong pixel.
  int lowest = screen.height(), highest = -1;
  for (int y = 0; y < screen.height(); ++y)
    if (screen.PixelAt(screen.width() / 2, y) != engine::Color32{0, 0, 0, 255}) {
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
  ASSERT_LT(lowest, highest);
  // y grows upwards, so the lowest row is the text's bottom. One pixel inside each edge the
  // gradient has already moved a little, hence limits of 200 and 60 in place of pure colours.
  engine::Color32 bottom = screen.PixelAt(screen.width() / 2, lowest + 1);
  engine::Color32 top = screen.PixelAt(screen.width() / 2, highest - 1);
  EXPECT_GT(bottom.r, 200);
  EXPECT_LT(bottom.b, 60);
  EXPECT_GT(top.b, 200);
  EXPECT_LT(top.r, 60);
}

}  // namespace
}  // namespace Runtime
