/*
 * Checks the bitmap of pixel coverage made from text, and when a text control redraws. The bitmap
 * is cropped to the ink, and its left and top say where it lies relative to the text's rectangle.
 * The first tests rasterise plain settings and compare them with font metrics. The later ones use
 * a Text on a canvas, first rasterised at two scales and then watched for rebuilds as its
 * properties change.
 */
#include "engine/font/text_raster.h"

#include <gtest/gtest.h>

#include "engine/font/font.h"
#include "engine/text.h"
#include "font_fixture.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Adds up the coverage in bitmap coordinates. The right and bottom edges are excluded, so
// neighbouring areas can share a bound.
int Sum(const TextCoverage& coverage, int left, int top, int right, int bottom) {
  int sum = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) sum += coverage.At(x, y);
  return sum;
}

TEST(TextRaster, CoverageLiesWhereTheGlyphsAreAndNowhereElse) {
  auto settings = TextIn("I  I", 400, 100, 40);
  TextCoverage coverage = RasterizeText(settings);
  const Glyph& bar = Font::Default().GlyphOf(U'I', 40, FontStyle::Normal);
  const int baseline = Font::Default().Metrics(40, FontStyle::Normal).ascender;
  // The bitmap starts at the first bar's ink and ends at the second's.
  EXPECT_EQ(coverage.left, bar.left);
  // The glyph's top is measured upward from the baseline while y grows downward, hence the
  // subtraction.
  EXPECT_EQ(coverage.top, baseline - bar.top);
  EXPECT_EQ(coverage.height, bar.height);
  // The advance of "I  " reaches the second bar's origin. Both bars have the same left offset, so
  // it cancels out and only the second bar's ink width is added.
  EXPECT_EQ(coverage.width, WidthOf(U"I  ", 40) + bar.width);
  ASSERT_EQ(coverage.alpha.size(), static_cast<std::size_t>(coverage.width * coverage.height));
  // Solid in each bar's middle, empty in the gap of two spaces between them.
  EXPECT_EQ(coverage.At(bar.width / 2, coverage.height / 2), 255);
  EXPECT_EQ(coverage.At(coverage.width - 1 - bar.width / 2, coverage.height / 2), 255);
  EXPECT_EQ(Sum(coverage, bar.width, 0, coverage.width - bar.width, coverage.height), 0);
  EXPECT_GT(Sum(coverage, 0, 0, bar.width, coverage.height), 0);
}

// Spaces and newlines take up room in the layout but leave no ink, so the cropped bitmap has no
// size.
TEST(TextRaster, NothingToDrawIsAnEmptyBitmap) {
  for (const char* text : {"", "   ", "\n\n"}) {
    TextCoverage coverage = RasterizeText(TextIn(text, 100, 100));
    EXPECT_EQ(coverage.width, 0) << text;
    EXPECT_TRUE(coverage.alpha.empty()) << text;
  }
  // Lines taller than the rectangle are dropped.
  EXPECT_EQ(RasterizeText(TextIn("A", 100, 5)).width, 0);
}

// Right alignment holds the line's end at the rectangle's right edge, so the excess sticks out on
// the left and the bitmap starts at a negative x.
TEST(TextRaster, OverflowingTextSitsPastTheRectangle) {
  auto settings = TextIn("WWWW", 10, 100);
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.alignment = TextAnchor::UpperRight;
  TextCoverage coverage = RasterizeText(settings);
  EXPECT_LT(coverage.left, 0);
  EXPECT_GT(coverage.left + coverage.width, 0);
}

class TextControlRaster : public UiTest {};

TEST_F(TextControlRaster, ATextControlIsDrawnInItsRectangleAtTheScaleAsked) {
  GameObject* label = GameObject::Create("Label", canvas);
  label->transform().sizeDelta = {200, 50};
  Text* text = label->AddComponent<Text>();
  text->setText("Hello");
  text->setFontSize(20);
  text->setAlignment(TextAnchor::MiddleCenter);
  TextCoverage once = RasterizeText(*text, 1);
  TextCoverage twice = RasterizeText(*text, 2);
  ASSERT_GT(once.width, 0);
  // Glyphs are fitted to whole pixels at each size, so doubling the scale only roughly doubles the
  // bitmap.
  EXPECT_NEAR(twice.width, 2 * once.width, 4);
  EXPECT_NEAR(twice.height, 2 * once.height, 4);
  // Centred: as much room on each side.
  EXPECT_NEAR(once.left, 200 - (once.left + once.width), 3);
  // The tolerance is wider vertically because the whole line height is centred, including room for
  // descenders that "Hello" doesn't use.
  EXPECT_NEAR(once.top, 50 - (once.top + once.height), 6);
  EXPECT_FLOAT_EQ(text->preferredWidth(), static_cast<float>(WidthOf(U"Hello", 20)));
}

// A text that counts its rebuilds.
class CountedText : public Text {
 public:
  void Rebuild(CanvasUpdate phase) override {
    Text::Rebuild(phase);
    ++rebuilds;
  }
  int rebuilds = 0;
};

TEST_F(TextControlRaster, ChangingWhatATextShowsRebuildsIt) {
  CountedText* text = GameObject::Create("Label", canvas)->AddComponent<CountedText>();
  using Change = void (*)(Text&);
  // The list type is spelled out because every lambda has its own type, and only the conversion to
  // a function pointer makes them alike.
  for (Change change : std::initializer_list<Change>{
           [](Text& t) { t.setText("changed"); },
           [](Text& t) { t.setFontSize(30); },
           [](Text& t) { t.setFontStyle(FontStyle::Bold); },
           [](Text& t) { t.setAlignment(TextAnchor::LowerRight); },
           [](Text& t) { t.setHorizontalOverflow(HorizontalWrapMode::Overflow); },
           [](Text& t) { t.setVerticalOverflow(VerticalWrapMode::Overflow); },
           [](Text& t) { t.setLineSpacing(1.5f); },
           [](Text& t) { t.setFont(&Font::Named("DejaVu Sans")); },
       }) {
    // Flushes pending rebuilds before counting, including the one owed to the text's creation, so
    // only the change itself is measured.
    Frame();
    int before = text->rebuilds;
    change(*text);
    Frame();
    EXPECT_EQ(text->rebuilds, before + 1);
    // Setters must compare with the current value. Changes pile up on the same text, so each one
    // has to differ from what the earlier ones left.
    change(*text);
    Frame();
    EXPECT_EQ(text->rebuilds, before + 1) << "the same value again changes nothing";
  }
}

}  // namespace
}  // namespace engine
