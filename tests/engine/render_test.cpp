#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <array>
#include <string>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/raw_image.h"
#include "engine/render/raster.h"
#include "engine/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/mask.h"
#include "engine/webcam/web_cam_texture.h"
#include "support/bundle_files.h"
#include "support/engine_fixture.h"
#include "support/fed_camera.h"

namespace engine {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// A PNG of `width` x `height` pixels given row by row from the top.
std::string Png(int width, int height, const std::vector<Color32>& pixels) {
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

class RenderTest : public testsupport::EngineTest {
 protected:
  // An overlay canvas over the 1280 x 720 screen: world (0, 0) is screen pixel (640, 360).
  GameObject* canvas = MakeCanvas();

  static GameObject* MakeCanvas() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    return root;
  }

  template <class G = Image>
  static G& Box(GameObject* parent, Vector2 size, Vector2 position, Color color = {1, 0, 0, 1}) {
    GameObject* object = GameObject::Create("Box", parent);
    object->transform().sizeDelta = size;
    object->transform().anchoredPosition = position;
    auto graphic = object->AddComponent<G>();
    graphic->setColor(color);
    return *graphic;
  }

  void LoadSprites(const std::vector<testsupport::BundleItem>& items) {
    ASSERT_TRUE(AssetBundle::LoadFromMemory(testsupport::MakeBundle("sprites", items)));
  }

  Color32 At(int x, int y) { return engine().screen().PixelAt(x, y); }
};

TEST_F(RenderTest, ASolidImageFillsThePixelsOfItsRectangle) {
  Box(canvas, {100, 50}, {100, 0});  // world x 50..150, y -25..25: pixels 690..789 x 335..384
  Frame();
  for (auto [x, y] : {std::array{690, 335}, {789, 384}, {740, 360}})
    EXPECT_EQ(At(x, y), kRed) << x << "," << y;
  for (auto [x, y] : {std::array{689, 335}, {790, 360}, {740, 334}, {740, 385}, {0, 0}})
    EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
}

TEST_F(RenderTest, ACanvasScaledByTwoDoublesARectanglesPixels) {
  auto scaler = canvas->AddComponent<CanvasScaler>();
  scaler->setReferenceResolution({640, 360});
  scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  Box(canvas, {50, 25}, {50, 0});  // pixels 690..789 x 335..384, as a 100 x 50 box at scale 1
  Frame();
  EXPECT_EQ(At(690, 335), kRed);
  EXPECT_EQ(At(789, 384), kRed);
  EXPECT_EQ(At(689, 360), kBlack);
  EXPECT_EQ(At(790, 360), kBlack);
  EXPECT_EQ(At(740, 385), kBlack);
}

TEST_F(RenderTest, ChildrenDrawOverTheirParentsAndBlendByAlpha) {
  Image& back = Box(canvas, {200, 200}, {0, 0}, {0, 0, 1, 1});
  Box(back.gameObject(), {100, 100}, {0, 0}, {1, 1, 1, 0.5f});
  Box(canvas, {20, 20}, {90, 90}, {0, 1, 0, 1});  // a later sibling of the blue box, over its corner
  Frame();
  EXPECT_EQ(At(545, 265), kBlue);
  Color32 mixed = At(640, 360);
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 255, 1);
  EXPECT_EQ(At(735, 455), kGreen);
}

TEST_F(RenderTest, AnImageShowsItsSpriteScaledIntoItsRectangle) {
  // Red and green on top, blue and white below.
  LoadSprites({{"ui/quarters.png", AssetKind::Texture, Png(2, 2, {kRed, kGreen, kBlue, kWhite})}});
  Image& image = Box(canvas, {200, 100}, {0, 0}, {1, 1, 1, 1});
  image.setSprite("quarters");
  Frame();
  EXPECT_EQ(At(545, 315), kBlue);
  EXPECT_EQ(At(735, 315), kWhite);
  EXPECT_EQ(At(545, 405), kRed);
  EXPECT_EQ(At(735, 405), kGreen);
  // The colour tints the sprite; a sprite no bundle has draws the plain colour.
  image.setColor({0.5f, 0.5f, 0.5f, 1});
  Frame();
  EXPECT_EQ(At(735, 315), (Color32{128, 128, 128, 255}));
  image.setSprite("missing");
  Frame();
  EXPECT_EQ(At(545, 405), (Color32{128, 128, 128, 255}));
}

TEST_F(RenderTest, ARawImageShowsItsTextureScaledIntoItsRectangle) {
  using Quarters = std::array<Color32, 4>;  // top left, top right, bottom left, bottom right
  auto texture = [](const Quarters& colors) {
    std::vector<std::uint8_t> rgba;
    for (Color32 c : colors) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return std::make_shared<Texture2D>("quarters", DecodedImage{2, 2, std::move(rgba)});
  };
  auto expectShown = [this](const Quarters& colors) {
    const std::array<std::array<int, 2>, 4> inside{{{545, 405}, {735, 405}, {545, 315}, {735, 315}}};
    for (std::size_t i = 0; i < colors.size(); ++i)
      EXPECT_EQ(At(inside[i][0], inside[i][1]), colors[i]) << "quarter " << i;
    EXPECT_EQ(At(539, 360), kBlack);
  };
  RawImage& image = Box<RawImage>(canvas, {200, 100}, {0, 0}, {1, 1, 1, 1});  // pixels 540..739 x 310..409
  image.setTexture(texture({kRed, kGreen, kBlue, kWhite}));
  Frame();
  expectShown({kRed, kGreen, kBlue, kWhite});
  // Another texture is drawn anew; without one the image is its plain colour.
  image.setTexture(texture({kWhite, kBlue, kGreen, kRed}));
  Frame();
  expectShown({kWhite, kBlue, kGreen, kRed});
  image.setTexture(nullptr);
  Frame();
  expectShown({kWhite, kWhite, kWhite, kWhite});
}

TEST_F(RenderTest, ARawImageShowingACameraIsDrawnAnewWithEachPicture) {
  auto camera = std::make_shared<testsupport::FedCamera>();
  engine().app().setCameraSource(camera);
  auto texture = std::make_shared<WebCamTexture>(2, 2, 30);
  texture->Play();
  Box<RawImage>(canvas, {100, 100}, {0, 0}, {1, 1, 1, 1}).setTexture(texture);
  for (Color32 shade : {kRed, kGreen}) {
    camera->Feed(DecodedImage{1, 1, {shade.r, shade.g, shade.b, shade.a}});
    Frame();
    EXPECT_EQ(At(640, 360), shade);
  }
}

TEST_F(RenderTest, AFilledImageShowsTheLeftPartOfItsSprite) {
  LoadSprites({{"bar.png", AssetKind::Texture, Png(2, 1, {kRed, kGreen})}});
  Image& image = Box(canvas, {200, 20}, {0, 0}, {1, 1, 1, 1});
  image.setSprite("bar");
  image.setFillAmount(0.25f);
  Frame();
  EXPECT_EQ(At(545, 360), kRed);
  EXPECT_EQ(At(589, 360), kRed);
  EXPECT_EQ(At(590, 360), kBlack);
  image.setFillAmount(1);
  Frame();
  EXPECT_EQ(At(735, 360), kGreen);
}

TEST_F(RenderTest, VertexColoursAreInterpolatedOverTheQuad) {
  std::vector<std::uint8_t> pixels(100 * 100 * 4, 0), stencil(100 * 100, 0);
  render::RasterTarget target{pixels.data(), stencil.data(), 100, 100};
  Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // Red along the bottom edge, blue along the top.
  render::ScreenQuad quad{
      {{{0, 0}, red, {0, 0}}, {{100, 0}, red, {1, 0}}, {{100, 100}, blue, {1, 1}}, {{0, 100}, blue, {0, 1}}}};
  render::DrawQuad(target, quad, nullptr, {0, 0, 100, 100}, 0);
  auto at = [&](int x, int y) { return &pixels[((99 - y) * 100 + x) * 4]; };
  EXPECT_GE(at(50, 0)[0], 252);
  EXPECT_LE(at(50, 0)[2], 3);
  EXPECT_LE(at(50, 99)[0], 3);
  EXPECT_GE(at(50, 99)[2], 252);
  EXPECT_NEAR(at(50, 50)[0], 126, 2);
  EXPECT_NEAR(at(50, 50)[2], 129, 2);
  // A quad that is not axis-aligned draws as two triangles, its diagonal once.
  std::fill(pixels.begin(), pixels.end(), 0);
  Color half{1, 1, 1, 0.5f};
  render::ScreenQuad diamond{
      {{{50, 0}, half, {}}, {{100, 50}, half, {}}, {{50, 100}, half, {}}, {{0, 50}, half, {}}}};
  render::DrawQuad(target, diamond, nullptr, {0, 0, 100, 100}, 0);
  EXPECT_NEAR(at(50, 50)[0], 128, 1);
  EXPECT_NEAR(at(30, 50)[0], 128, 1);
  EXPECT_EQ(at(5, 5)[0], 0);
}

TEST_F(RenderTest, MasksClipTheirChildren) {
  for (bool stencil : {true, false}) {
    Image& viewport = Box(canvas, {100, 100}, {0, 0}, {0, 0, 1, 1});
    if (stencil) {
      viewport.gameObject()->AddComponent<Mask>();
    } else {
      viewport.gameObject()->AddComponent<RectMask2D>();
    }
    Box(viewport.gameObject(), {300, 20}, {0, 0});
    Frame();
    EXPECT_EQ(At(600, 360), kRed) << stencil;
    EXPECT_EQ(At(689, 360), kRed) << stencil;
    EXPECT_EQ(At(690, 360), kBlack) << "cut at the viewport's edge " << stencil;
    EXPECT_EQ(At(589, 360), kBlack) << stencil;
    EXPECT_EQ(At(640, 400), kBlue) << "the mask's own graphic draws " << stencil;
    DestroyImmediate(viewport.gameObject());
  }
}

TEST_F(RenderTest, AStencilMaskClipsToItsSpritesShapeAndNestedMasksIntersect) {
  constexpr Color32 kClear{0, 0, 0, 0};
  // Opaque on the left half only.
  LoadSprites({{"half.png", AssetKind::Texture, Png(2, 1, {kWhite, kClear})}});
  Image& outer = Box(canvas, {200, 100}, {0, 0}, {1, 1, 1, 1});  // pixels 540..739
  outer.setSprite("half");
  outer.gameObject()->AddComponent<Mask>();
  Image& inner = Box(outer.gameObject(), {100, 100}, {-80, 0}, {1, 1, 1, 1});  // pixels 510..609
  inner.gameObject()->AddComponent<Mask>();
  Box(inner.gameObject(), {600, 20}, {0, 0});
  Box(outer.gameObject(), {600, 10}, {0, -40}, {0, 1, 0, 1});
  Frame();
  // The red bar shows where both masks' shapes are: 540..609 wide, at pixel 600 but not 620.
  EXPECT_EQ(At(545, 360), kRed);
  EXPECT_EQ(At(605, 360), kRed);
  EXPECT_EQ(At(615, 360), kWhite) << "the outer mask's graphic, outside the inner mask";
  EXPECT_EQ(At(535, 360), kBlack);
  EXPECT_EQ(At(700, 360), kBlack) << "the outer sprite's clear half";
  // The green bar, after the inner mask: only the outer shape clips it.
  EXPECT_EQ(At(635, 320), kGreen);
  EXPECT_EQ(At(645, 320), kBlack);
}

TEST_F(RenderTest, WithAnIntervalChangesWaitForItUnlessTheScreenIsAskedForNow) {
  Image& box = Box(canvas, {100, 50}, {0, 0});
  Frame();
  engine().renderer().setMinInterval(0.05);
  auto drawn = engine().renderer().framesDrawn();
  box.transform().anchoredPosition = {300, 0};
  Frame(0.01);
  EXPECT_EQ(engine().renderer().framesDrawn(), drawn) << "too soon after the last drawing";
  EXPECT_EQ(At(940, 360), kBlack);
  Frame(0.05);
  EXPECT_EQ(engine().renderer().framesDrawn(), drawn + 1);
  EXPECT_EQ(At(940, 360), kRed);
  box.transform().anchoredPosition = {0, 0};
  Frame(0.01);
  EXPECT_EQ(At(940, 360), kRed) << "not drawn yet";
  int raised = 0;
  auto token = engine().screenDrawn().Add([&] { ++raised; });
  engine().DrawScreenNow();
  EXPECT_EQ(At(940, 360), kBlack);
  EXPECT_EQ(At(640, 360), kRed);
  EXPECT_EQ(raised, 1);
  engine().DrawScreenNow();
  EXPECT_EQ(raised, 1) << "nothing changed since";
  engine().screenDrawn().Remove(token);
}

TEST_F(RenderTest, DrawingOnlyWhenAskedLeavesTheFramesUndrawnAndAReaderGetsTheLatestPicture) {
  engine().renderer().setDrawsOnlyWhenAsked(true);
  const auto drawn = engine().renderer().framesDrawn();
  const auto screenDrawn = engine().screen().drawCount();
  Image& box = Box(canvas, {100, 50}, {0, 0});
  Frames(3);
  EXPECT_EQ(engine().renderer().framesDrawn(), drawn);
  EXPECT_EQ(engine().screen().drawCount(), screenDrawn);
  box.transform().anchoredPosition = {300, 0};
  Frame(1.0);
  engine().DrawScreenNow();
  EXPECT_EQ(engine().renderer().framesDrawn(), drawn + 1);
  EXPECT_EQ(At(940, 360), kRed);
  EXPECT_EQ(At(640, 360), kBlack);
  box.transform().anchoredPosition = {0, 0};
  Frames(3);
  EXPECT_EQ(At(940, 360), kRed) << "the frames since drew nothing";
  engine().renderer().setDrawsOnlyWhenAsked(false);
  Frame();
  EXPECT_EQ(At(640, 360), kRed);
}

TEST_F(RenderTest, AFrameWhereNothingChangedDrawsNothing) {
  Image& box = Box(canvas, {100, 50}, {0, 0});
  Frame();
  auto drawn = engine().renderer().framesDrawn();
  Frames(3);
  EXPECT_EQ(engine().renderer().framesDrawn(), drawn);
  // A move the graphic is not told of is seen by the renderer.
  box.transform().anchoredPosition = {300, 0};
  Frame();
  EXPECT_EQ(engine().renderer().framesDrawn(), drawn + 1);
  EXPECT_EQ(At(940, 360), kRed);
  EXPECT_EQ(At(640, 360), kBlack);
  box.gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(At(940, 360), kBlack);
  EXPECT_EQ(engine().renderer().framesDrawn(), drawn + 2);
}

TEST_F(RenderTest, TextsDrawTheirGlyphsInTheirColourInsideTheirRectangle) {
  Text& text = Box<Text>(canvas, {400, 100}, {0, 0}, {0, 1, 0, 1});  // pixels 440..839 x 310..409
  text.setText("HHHH");
  text.setFontSize(60);
  Frame();
  int inked = 0, outside = 0;
  const Screen& screen = engine().screen();
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      Color32 pixel = screen.PixelAt(x, y);
      if (pixel == kBlack) continue;
      EXPECT_EQ(pixel.r, 0);
      EXPECT_EQ(pixel.b, 0);
      bool inside = x >= 440 && x < 840 && y >= 310 && y < 410;
      (inside ? inked : outside)++;
    }
  EXPECT_GT(inked, 500);
  EXPECT_EQ(outside, 0);
  // Upper-left alignment: the first H's stem is near the left edge, at the top.
  bool stem = false;
  for (int x = 440; x < 470; ++x) stem = stem || At(x, 385) == kGreen;
  EXPECT_TRUE(stem);
}

}  // namespace
}  // namespace engine
