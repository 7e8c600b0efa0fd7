// draw_test.cpp - the drawing state and where pictures land, checked on the
// pixels of the presented frame.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/harness.h"

namespace {

using headless::FramePixel;

class DrawTest : public harness::HeadlessTest {
 protected:
  // A w x h picture of one opaque colour (0xRRGGBB); left and right halves
  // differ when `right` is given.
  Image Solid(int w, int h, std::uint32_t rgb, std::int64_t right = -1) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::uint32_t c = (right >= 0 && x >= w / 2) ? std::uint32_t(right) : rgb;
        argb.push_back(0xFF000000u | c);
      }
    }
    return LoadImageFromMemory(harness::EncodeArgbPng(w, h, argb), IMAGE_MASKED);
  }
};

int Red(std::uint32_t p) { return static_cast<int>(p >> 16 & 255); }

TEST_F(DrawTest, StatePersistsAcrossDrawsAndAlphaIsClamped) {
  // Fades step a little past either end; the state holds the clamped value.
  for (auto [given, kept] : {std::pair{1.02f, 1.0f},
                             {2.5f, 1.0f},
                             {0.98f, 0.98f},
                             {-0.02f, 0.0f},
                             {-0.4f, 0.0f},
                             {0.02f, 0.02f}}) {
    SetAlpha(given);
    EXPECT_EQ(GetDrawState().alpha, kept) << given;
  }
  SetColor(255, 0, 0);
  SetAlpha(1.0f);
  Image white = Solid(4, 4, 0xFFFFFF);
  ASSERT_NE(white, nullptr);
  ClearScreen();
  // Both draws take the red colour set once before them.
  DrawImage(white, 0, 0);
  DrawImage(white, 10, 0);
  DrawRect(20, 0, 4, 4);
  PresentFrame();
  EXPECT_EQ(FramePixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(11, 1), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(21, 1), 0xFFFF0000u);
  DrawState s = GetDrawState();
  EXPECT_EQ(s.r, 255);
  EXPECT_EQ(s.g, 0);
  EXPECT_EQ(s.blend, BLEND_ALPHA);
}

TEST_F(DrawTest, AlphaBlendsOverWhatIsThereAndSolidReplacesIt) {
  Image white = Solid(4, 4, 0xFFFFFF);
  ClearScreen();
  SetBlend(BLEND_ALPHA);
  SetAlpha(0.5f);
  DrawImage(white, 0, 0);
  SetAlpha(1.5f);  // clamps to fully opaque
  DrawImage(white, 10, 0);
  SetAlpha(-1.0f);  // clamps to invisible
  DrawImage(white, 20, 0);
  // Solid ignores alpha: the half-transparent draw still covers the red below.
  SetAlpha(1.0f);
  SetColor(255, 0, 0);
  DrawRect(30, 0, 4, 4);
  SetColor(255, 255, 255);
  SetBlend(BLEND_SOLID);
  SetAlpha(0.25f);
  DrawImage(white, 30, 0);
  PresentFrame();
  EXPECT_NEAR(Red(FramePixel(1, 1)), 128, 2);
  EXPECT_EQ(FramePixel(11, 1), 0xFFFFFFFFu);
  EXPECT_EQ(FramePixel(21, 1), 0xFF000000u);
  EXPECT_EQ(FramePixel(31, 1), 0xFFFFFFFFu);
}

TEST_F(DrawTest, ScaleAndRotationTurnAboutTheHandle) {
  Image img = Solid(8, 2, 0xFFFFFF);
  ASSERT_NE(img, nullptr);
  ClearScreen();
  // Scale 2 about a centred handle: 16 x 4 centred on (100, 50).
  CentreImageHandle(img);
  SetScale(2, 2);
  DrawImage(img, 100, 50);
  // A quarter turn clockwise about the top-left handle: the bar hangs down
  // from (300, 50) to the left of it.
  SetImageHandle(img, 0, 0);
  SetScale(1, 1);
  SetRotation(90);
  DrawImage(img, 300, 50);
  SetTransform(0, 1, 1);
  PresentFrame();
  // Corners 92..107 x 48..51, and nothing just outside them.
  EXPECT_EQ(FramePixel(92, 48), 0xFFFFFFFFu);
  EXPECT_EQ(FramePixel(107, 51), 0xFFFFFFFFu);
  EXPECT_EQ(FramePixel(91, 50), 0xFF000000u);
  EXPECT_EQ(FramePixel(108, 50), 0xFF000000u);
  EXPECT_EQ(FramePixel(100, 47), 0xFF000000u);
  EXPECT_EQ(FramePixel(100, 52), 0xFF000000u);

  EXPECT_EQ(FramePixel(299, 54), 0xFFFFFFFFu);
  EXPECT_EQ(FramePixel(299, 56), 0xFFFFFFFFu);
  EXPECT_EQ(FramePixel(304, 51), 0xFF000000u);  // where it would lie unturned
  EXPECT_EQ(FramePixel(299, 60), 0xFF000000u);
}

TEST_F(DrawTest, NegativeScaleMirrorsAboutTheHandle) {
  Image img = Solid(8, 4, 0xFF0000, 0x0000FF);  // red left half, blue right half
  ASSERT_NE(img, nullptr);
  ClearScreen();
  SetScale(-1, 1);
  DrawImage(img, 100, 50);  // handle (0, 0): the picture now extends to the left of x = 100
  SetScale(1, -1);
  DrawImage(img, 200, 50);  // and upwards from y = 50
  SetScale(1, 1);
  PresentFrame();
  EXPECT_EQ(FramePixel(98, 51), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(93, 51), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(101, 51), 0xFF000000u);
  EXPECT_EQ(FramePixel(201, 48), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(206, 48), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(201, 51), 0xFF000000u);

  // Upside down: a red top row and a blue bottom row change places.
  std::vector<std::uint32_t> rows(16, 0xFF0000FFu);
  for (int x = 0; x < 4; ++x) rows[static_cast<std::size_t>(x)] = 0xFFFF0000u;
  Image bars = LoadImageFromMemory(harness::EncodeArgbPng(4, 4, rows), IMAGE_MASKED);
  ASSERT_NE(bars, nullptr);
  ClearScreen();
  SetScale(1, -1);
  DrawImage(bars, 300, 50);
  SetScale(1, 1);
  PresentFrame();
  EXPECT_EQ(FramePixel(301, 49), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(301, 46), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(301, 50), 0xFF000000u);
}

// Each case draws a 10 x 10 rectangle at (100, 100) on a black frame under
// one drawing state and reads one pixel, given relative to (100, 100).
TEST_F(DrawTest, RectanglesTakeColourAlphaBlendScaleAndRotation) {
  struct Case {
    const char* what;
    std::uint32_t rgb;
    float alpha;
    int blend;
    float sx, sy, degrees;
    int dx, dy;
    std::uint32_t want;  // 0xRRGGBB
  } cases[] = {
      {"colour", 0x0080FF, 1, BLEND_ALPHA, 1, 1, 0, 5, 5, 0x0080FF},
      {"unscaled right edge", 0xFFFFFF, 1, BLEND_ALPHA, 1, 1, 0, 11, 5, 0x000000},
      {"half alpha over black", 0xFFFFFF, 0.5f, BLEND_ALPHA, 1, 1, 0, 5, 5, 0x808080},
      {"alpha 0 draws nothing", 0xFFFFFF, 0, BLEND_ALPHA, 1, 1, 0, 5, 5, 0x000000},
      {"solid ignores alpha", 0xFFFFFF, 0.5f, BLEND_SOLID, 1, 1, 0, 5, 5, 0xFFFFFF},
      {"scale 2 reaches 20 px", 0xFFFFFF, 1, BLEND_ALPHA, 2, 2, 0, 18, 18, 0xFFFFFF},
      {"scale 2 stops at 20 px", 0xFFFFFF, 1, BLEND_ALPHA, 2, 2, 0, 21, 5, 0x000000},
      {"negative scale grows left", 0xFFFFFF, 1, BLEND_ALPHA, -1, 1, 0, -5, 5, 0xFFFFFF},
      {"negative scale leaves right", 0xFFFFFF, 1, BLEND_ALPHA, -1, 1, 0, 5, 5, 0x000000},
      {"quarter turn hangs left", 0xFFFFFF, 1, BLEND_ALPHA, 1, 1, 90, -5, 5, 0xFFFFFF},
      {"quarter turn leaves right", 0xFFFFFF, 1, BLEND_ALPHA, 1, 1, 90, 5, 5, 0x000000},
      {"turned half alpha", 0xFFFFFF, 0.5f, BLEND_ALPHA, 1, 1, 90, -5, 5, 0x808080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    SetColor(int(c.rgb >> 16 & 255), int(c.rgb >> 8 & 255), int(c.rgb & 255));
    SetAlpha(c.alpha);
    SetBlend(c.blend);
    SetTransform(c.degrees, c.sx, c.sy);
    DrawRect(100, 100, 10, 10);
    SetTransform(0, 1, 1);
    PresentFrame();
    std::uint32_t p = FramePixel(100 + c.dx, 100 + c.dy);
    for (int shift : {16, 8, 0}) {
      EXPECT_NEAR(int(p >> shift & 255), int(c.want >> shift & 255), 2) << "channel " << shift;
    }
  }
}

TEST_F(DrawTest, RegionDrawsPartOfACellAndStaysInsideIt) {
  // Two cells: red and blue. A region wider than the cell must not bleed
  // into the neighbour.
  Image strip = LoadImageStripFromMemory(
      harness::EncodeArgbPng(
          8, 2,
          std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF,
                                     0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000,
                                     0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF,
                                     0xFF0000FF}),
      4, 2, 0, 2);
  ASSERT_EQ(ImageFrames(strip), 2);
  ClearScreen();
  DrawImageRegion(strip, 10, 10, 8, 2, 0, 0, 8, 2, 0, 0, 0);
  DrawImageRegion(strip, 40, 10, 2, 2, 0, 0, 2, 2, 0, 0, 1);
  // The blue cell's 4 x 2 drawn into 8 x 4.
  DrawImageRegion(strip, 60, 10, 8, 4, 0, 0, 4, 2, 0, 0, 1);
  // A source starting 2 px left of the cell: the part inside it stays where
  // it would have been, 2 px right of (80, 10).
  DrawImageRegion(strip, 80, 10, 4, 2, -2, 0, 4, 2, 0, 0, 1);
  PresentFrame();
  EXPECT_EQ(FramePixel(13, 10), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(15, 10), 0xFF000000u);  // past the red cell: nothing drawn
  EXPECT_EQ(FramePixel(41, 11), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(42, 11), 0xFF000000u);
  EXPECT_EQ(FramePixel(60, 10), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(67, 13), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(68, 10), 0xFF000000u);
  EXPECT_EQ(FramePixel(60, 14), 0xFF000000u);
  EXPECT_EQ(FramePixel(81, 10), 0xFF000000u);
  EXPECT_EQ(FramePixel(82, 10), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(83, 11), 0xFF0000FFu);
  EXPECT_EQ(FramePixel(84, 10), 0xFF000000u);
}

TEST_F(DrawTest, KeyedAndTurnedPicturesLeaveWhatIsUnderThem) {
  // A 4 x 4 white picture with a black (keyed) left column, and a plain
  // white square, both drawn over red at full alpha.
  harness::PngFixture rgb{4, 4, 2, 8, false, {}, {}, {}};
  for (int i = 0; i < 16; ++i) {
    std::uint32_t v = i % 4 == 0 ? 0 : 255;
    rgb.samples.insert(rgb.samples.end(), {v, v, v});
  }
  Image keyed = LoadImageFromMemory(harness::EncodePng(rgb));
  Image square = Solid(10, 10, 0xFFFFFF);
  ASSERT_NE(keyed, nullptr);
  ASSERT_NE(square, nullptr);
  ClearScreen();
  SetColor(255, 0, 0);
  DrawRect(0, 0, 300, 100);
  SetColor(255, 255, 255);
  DrawImage(keyed, 10, 10);
  // Turned by 45 degrees about its centre, the square leaves the corners
  // of its unturned place alone.
  CentreImageHandle(square);
  SetRotation(45);
  DrawImage(square, 50, 50);
  SetRotation(0);
  PresentFrame();
  EXPECT_EQ(FramePixel(10, 11), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(11, 11), 0xFFFFFFFFu);
  EXPECT_EQ(FramePixel(45, 45), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(54, 54), 0xFFFF0000u);
  EXPECT_EQ(FramePixel(50, 50), 0xFFFFFFFFu);
  EXPECT_EQ(FramePixel(50, 44), 0xFFFFFFFFu);  // the top point of the diamond
}

TEST_F(DrawTest, ScaledPicturesAreSmoothed) {
  // Black beside white, grown eight times: the pixels about the middle of
  // the grown picture lie between the two, not black or white.
  Image img = LoadImageFromMemory(harness::EncodeArgbPng(2, 1, {0xFF000000u, 0xFFFFFFFFu}));
  ASSERT_NE(img, nullptr);
  ClearScreen();
  SetScale(8, 8);
  DrawImage(img, 100, 100);
  SetScale(1, 1);
  PresentFrame();
  EXPECT_LT(Red(FramePixel(100, 104)), 40);
  EXPECT_GT(Red(FramePixel(115, 104)), 215);
  int a = Red(FramePixel(107, 104)), b = Red(FramePixel(108, 104));
  EXPECT_GT(a, 40);
  EXPECT_LT(b, 215);
  EXPECT_LT(a, b);
}

TEST_F(DrawTest, PresentKeepsTheFrameAndClearEmptiesIt) {
  SetColor(0, 255, 0);
  DrawRect(0, 0, 10, 10);
  PresentFrame();
  EXPECT_EQ(FramePixel(5, 5), 0xFF00FF00u);
  // Drawing on without clearing builds on the frame just shown.
  SetColor(0, 0, 255);
  DrawRect(5, 0, 10, 10);
  PresentFrame();
  EXPECT_EQ(FramePixel(2, 5), 0xFF00FF00u);
  EXPECT_EQ(FramePixel(7, 5), 0xFF0000FFu);
  ClearScreen();
  PresentFrame();
  EXPECT_EQ(FramePixel(7, 5), 0xFF000000u);
}

TEST_F(DrawTest, SavedFrameReadsBackAsItWasShown) {
  SetColor(10, 200, 30);
  DrawRect(100, 100, 50, 50);
  PresentFrame();
  ASSERT_TRUE(headless::SaveFrame("frame.png"));
  Image img = LoadImage("frame.png", 0);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(ImageWidth(img), 1024);
  LockImage(img, 0);
  EXPECT_EQ(ReadPixel(120, 120), 0xFF0AC81Eu);
  EXPECT_EQ(ReadPixel(0, 0), 0xFF000000u);
}

}  // namespace
