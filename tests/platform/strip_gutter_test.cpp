// strip_gutter_test.cpp - a cell of a strip drawn scaled, turned or at a
// fraction of a pixel never shows any of its neighbours' pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "support/harness.h"

namespace {

class StripGutterTest : public harness::HeadlessTest {};

// A strip of three 8 x 8 cells in a row: a dark-blue cell between two white
// ones, and a second row of white cells below, so the dark cell has
// neighbours on three sides. Any light pixel drawn with the dark cell came
// from a neighbour.
Image DarkCellStrip() {
  const int w = 24, h = 16;
  std::vector<std::uint32_t> argb;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool dark = y < 8 && x >= 8 && x < 16;
      argb.push_back(dark ? 0xFF102040u : 0xFFFFFFFFu);
    }
  }
  return LoadImageStripFromMemory(harness::EncodeArgbPng(w, h, argb), 8, 8, 0, 6, IMAGE_FILTERED);
}

TEST_F(StripGutterTest, ScaledOrTurnedCellShowsNoNeighbour) {
  Image strip = DarkCellStrip();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(ImageFrames(strip), 6);
  struct Case {
    float scale, rotation, x, y;
  };
  for (Case c : {Case{3.0f, 0.0f, 100.25f, 100.5f}, Case{3.0f, 30.0f, 100.0f, 100.0f},
                 Case{1.0f, 0.0f, 100.5f, 100.5f}, Case{0.7f, 45.0f, 100.3f, 100.6f},
                 Case{4.5f, 12.0f, 100.0f, 100.0f}}) {
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    ClearScreen();
    SetScale(c.scale, c.scale);
    SetRotation(c.rotation);
    DrawImage(strip, c.x, c.y, 1);
    SetScale(1.0f, 1.0f);
    SetRotation(0.0f);
    PresentFrame();
    // The back buffer is black; the cell is dark blue. Its edges may fade
    // into the black, but nothing brighter than the cell itself may appear.
    int brightest = 0, covered = 0;
    for (int y = 60; y < 160; ++y) {
      for (int x = 60; x < 160; ++x) {
        const std::uint32_t p = headless::FramePixel(x, y);
        const int r = static_cast<int>(p >> 16 & 255), g = static_cast<int>(p >> 8 & 255);
        if ((p & 0xFFFFFFu) != 0) ++covered;
        brightest = std::max({brightest, r, g});
      }
    }
    EXPECT_GT(covered, 0) << c.scale << " " << c.rotation;
    EXPECT_LE(brightest, 0x20) << "scale " << c.scale << ", rotation " << c.rotation;
  }
}

// The texture itself, read back by copying it unblended into a target of
// its size: smooth filtering at a cell's edge reads the texels just outside
// the cell's rectangle, so those must be transparent and none of them may
// belong to another cell.
TEST_F(StripGutterTest, EveryCellIsFramedByTransparentTexelsInItsTexture) {
  Image strip = DarkCellStrip();
  ASSERT_NE(strip, nullptr);
  DrawImage(strip, 0, 0, 0);
  ASSERT_NE(strip->texture, nullptr);
  int tw = 0, th = 0;
  SDL_QueryTexture(strip->texture, nullptr, nullptr, &tw, &th);
  SDL_Renderer* r = ActiveRenderer();
  SDL_Texture* old_target = SDL_GetRenderTarget(r);
  SDL_Texture* probe =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
  ASSERT_NE(probe, nullptr);
  SDL_SetRenderTarget(r, probe);
  SDL_SetTextureBlendMode(strip->texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(strip->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(strip->texture, 255);
  SDL_RenderCopy(r, strip->texture, nullptr, nullptr);
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(tw) * th);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, texels.data(), tw * 4);
  SDL_SetRenderTarget(r, old_target);
  SDL_DestroyTexture(probe);

  const int frames = ImageFrames(strip);
  ASSERT_EQ(static_cast<int>(strip->texture_cells.size()), frames);
  for (int f = 0; f < frames; ++f) {
    const SDL_Rect& c = strip->texture_cells[f];
    const std::uint32_t expected = f == 1 ? 0xFF102040u : 0xFFFFFFFFu;
    for (int y = c.y - 1; y <= c.y + c.h; ++y) {
      for (int x = c.x - 1; x <= c.x + c.w; ++x) {
        ASSERT_TRUE(x >= 0 && y >= 0 && x < tw && y < th) << "cell " << f << " at the edge";
        const std::uint32_t t = texels[static_cast<std::size_t>(y) * tw + x];
        const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        if (inside) {
          ASSERT_EQ(t, expected) << "cell " << f << " texel " << x << ", " << y;
        } else {
          // Transparent, with the cell's own colour so filtering fades it.
          ASSERT_EQ(t >> 24, 0u) << "cell " << f << " texel " << x << ", " << y;
          ASSERT_EQ(t & 0xFFFFFFu, expected & 0xFFFFFFu)
              << "cell " << f << " texel " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
