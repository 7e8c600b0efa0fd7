// same_frame_test.cpp - the software renderer and OpenGL draw one frame of
// the game's own pictures alike, in a window of the frame's size and in a
// scaled one, within the noise of their filtering and rasterising.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "game/tiles.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "sdl/x_fixture.h"

namespace {

using xtest::Shot;

// Measured on Mesa 22.3's llvmpipe against SDL 2.26's software renderer:
// filtering differs by up to 16 in a channel (about 0.05 % of the pixels
// beyond 8), and the edges of turned shapes fall on neighbouring pixels
// (about 100 pixels at 1024 x 768, 300 at 1280 x 960, by up to 190). A frame
// may differ beyond this noise in one pixel of a thousand.
constexpr int kNoise = 16;

// Everything the drawing layer does to a picture: solid and blended,
// tinted, faded, scaled, turned, mirrored, cut to a region; rectangles
// plain, faded and turned.
void DrawScene() {
  Image back = LoadImage("gfx\\titleback_y.png");
  Image player = LoadImageStrip("gfx\\player.png", 48, 48, 0, 30);
  Image block = LoadImage("gfx\\block.png");
  Image tiles = LoadImageStrip("gfx\\tiles.png", 48, 48, 0, TileStripCells);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(tiles, nullptr);
  CentreImageHandle(block);
  ClearScreen();
  SetBlend(BLEND_SOLID);
  DrawImage(back, 0, 0, 0);
  SetBlend(BLEND_ALPHA);
  for (int i = 0; i < 12; ++i) DrawImage(tiles, 100 + 48 * i, 600, i);
  DrawImage(player, 300, 552, 3);
  SetScale(-1, 1);
  DrawImage(player, 400, 552, 3);
  SetScale(2.5f, 2.5f);
  SetRotation(30);
  DrawImage(block, 600, 300, 0);
  SetRotation(0);
  SetScale(1, 1);
  SetColor(255, 120, 40);
  SetAlpha(0.5f);
  DrawImage(player, 700, 552, 10);
  SetAlpha(1.0f);
  SetColor(40, 200, 255);
  DrawImageRegion(tiles, 800, 100, 30, 40, 5, 5, 30, 40, 0, 0, 7);
  SetColor(0, 0, 0);
  SetAlpha(0.4f);
  DrawRect(50, 50, 300, 120);
  SetAlpha(1.0f);
  SetColor(200, 30, 30);
  SetRotation(20);
  DrawRect(850, 400, 100, 60);
  SetRotation(0);
  SetColor(255, 255, 255);
}

// Of two shots of one size: the largest difference of any channel, and how
// many pixels differ by more than `tolerance` in some channel.
struct Difference {
  int largest = 0;
  long over = 0;
};

Difference Compare(const Shot& a, const Shot& b, int tolerance) {
  Difference d;
  for (std::size_t i = 0; i < a.px.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
      int ca = static_cast<int>((a.px[i] >> shift) & 0xFF);
      int cb = static_cast<int>((b.px[i] >> shift) & 0xFF);
      worst = std::max(worst, std::abs(ca - cb));
    }
    d.largest = std::max(d.largest, worst);
    if (worst > tolerance) d.over++;
  }
  return d;
}

class SdlSameFrameTest : public xtest::XTest {
 protected:
  // The scene on one renderer: at 1024 x 768, then in a window of 1280 x 960.
  void Shoot(Shot& exact, Shot& scaled) {
    OpenScreen(1024, 768, 0, 60, 0);
    SDL_SetWindowPosition(g_platform.window, 0, 0);
    PresentFrame();
    DrawScene();
    PresentFrame();
    exact = WindowShot();
    SDL_SetWindowSize(g_platform.window, 1280, 960);
    PresentFrame();
    PresentFrame();
    DrawScene();
    PresentFrame();
    scaled = WindowShot();
  }
};

TEST_F(SdlSameFrameTest, SoftwareAndOpenGLDrawTheSameFrame) {
  ASSERT_TRUE(Start("software"));
  ASSERT_TRUE(ChangeDir("res"));
  Shot soft_exact, soft_scaled, gl_exact, gl_scaled;
  Shoot(soft_exact, soft_scaled);
  ASSERT_EQ(RendererName(), "software");
  Restart("opengl");
  Shoot(gl_exact, gl_scaled);
  ASSERT_EQ(RendererName(), "opengl");
  ASSERT_EQ(soft_exact.w, 1024);
  ASSERT_EQ(gl_exact.w, 1024);
  ASSERT_EQ(soft_scaled.w, 1280);
  ASSERT_EQ(gl_scaled.w, 1280);
  // Pictures reached the window at all: the title background alone has
  // thousands of colours.
  std::set<std::uint32_t> colours(soft_exact.px.begin(), soft_exact.px.end());
  EXPECT_GT(colours.size(), 1000u);
  for (const auto& [what, soft, gl] : {std::tuple{"1024 x 768", &soft_exact, &gl_exact},
                                       {"1280 x 960", &soft_scaled, &gl_scaled}}) {
    Difference d = Compare(*soft, *gl, kNoise);
    EXPECT_LE(d.over, static_cast<long>(soft->px.size() / 1000))
        << what << ": " << d.over << " pixels differ by more than " << kNoise << ", the largest by "
        << d.largest;
  }
}

}  // namespace
