// screen_mode_test.cpp - opening the screen and switching between window
// and full screen, read from the window itself: its mode, its size, what it
// shows, and the pictures that must outlive the switch.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "support/harness.h"

namespace {

using headless::FramePixel;

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class ScreenModeTest : public harness::HeadlessTest {
 protected:
  static Image RedSquare() {
    return LoadImageFromMemory(harness::EncodeArgbPng(4, 4, std::vector<std::uint32_t>(16, kRed)));
  }
  static std::pair<int, int> Size() {
    int w = 0, h = 0;
    headless::WindowSize(w, h);
    return {w, h};
  }
};

TEST_F(ScreenModeTest, SwitchesTheWindowBothWaysAndKeepsRendererPicturesAndBackBuffer) {
  SetWindowTitle("Frostwick DEMO v0.9.9");
  OpenScreen(1024, 768, 0, 60, 0);
  ASSERT_NE(g_platform.window, nullptr);
  EXPECT_FALSE(headless::WindowIsFullScreen());
  EXPECT_EQ(Size(), std::make_pair(1024, 768));
  EXPECT_EQ(headless::WindowTitle(), "Frostwick DEMO v0.9.9");

  Image img = RedSquare();
  ASSERT_NE(img, nullptr);
  ClearScreen();
  DrawImage(img, 10, 10);
  PresentFrame();
  ASSERT_EQ(FramePixel(11, 11), kRed);
  SDL_Window* window = g_platform.window;
  SDL_Renderer* renderer = g_platform.renderer;
  SDL_Texture* target = g_platform.target;
  SDL_Texture* texture = img->texture;
  ASSERT_NE(texture, nullptr);

  struct Step {
    int depth;
    bool full;
  } steps[] = {{1, true}, {1, true}, {0, false}, {0, false}, {1, true}, {0, false}};
  int x = 10;
  for (const Step& s : steps) {
    SCOPED_TRACE("depth " + std::to_string(s.depth) + " at x " + std::to_string(x));
    OpenScreen(1024, 768, s.depth, 60, 0);
    EXPECT_EQ(headless::WindowIsFullScreen(), s.full);
    EXPECT_EQ(Size(), std::make_pair(1024, 768));
    // One window, one renderer, one back buffer: the picture is not reloaded.
    EXPECT_EQ(g_platform.window, window);
    EXPECT_EQ(g_platform.renderer, renderer);
    EXPECT_EQ(g_platform.target, target);
    EXPECT_EQ(img->texture, texture);
    // The back buffer still holds what was drawn before the switch...
    PresentFrame();
    EXPECT_EQ(FramePixel(x + 1, 11), kRed);
    // ...and the picture still draws after it.
    x += 20;
    DrawImage(img, static_cast<float>(x), 10);
    PresentFrame();
    EXPECT_EQ(FramePixel(x + 1, 11), kRed);
    EXPECT_EQ(FramePixel(x + 5, 11), kBlack);
  }
  EXPECT_EQ(headless::WindowTitle(), "Frostwick DEMO v0.9.9");
}

TEST_F(ScreenModeTest, StartsFullScreenWhenAskedAndComesBackToAWindowOfTheGamesSize) {
  OpenScreen(1024, 768, 1, 60, 0);
  ASSERT_NE(g_platform.window, nullptr);
  EXPECT_TRUE(headless::WindowIsFullScreen());
  // The player had made the window smaller before it went full screen; back
  // in a window it has the game's own size again.
  OpenScreen(1024, 768, 0, 60, 0);
  headless::SetDrawableSize(700, 400);
  OpenScreen(1024, 768, 1, 60, 0);
  EXPECT_TRUE(headless::WindowIsFullScreen());
  OpenScreen(1024, 768, 0, 60, 0);
  EXPECT_FALSE(headless::WindowIsFullScreen());
  EXPECT_EQ(Size(), std::make_pair(1024, 768));
}

// The frame is fitted into whatever size the window has when it is shown:
// a white frame in a 1000 x 500 window is a 666 x 500 picture between two
// black bars; full screen and back it fills the window again.
TEST_F(ScreenModeTest, PresentFitsTheFrameIntoTheWindowsOwnSize) {
  OpenScreen(1024, 768, 0, 60, 0);
  SetColor(255, 255, 255);
  DrawRect(0, 0, 1024, 768);
  headless::SetDrawableSize(1000, 500);
  PresentFrame();
  struct Probe {
    int x, y;
    std::uint32_t colour;
  };
  auto expect = [](const char* when, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
      EXPECT_EQ(FramePixel(p.x, p.y), p.colour) << when << " at " << p.x << "," << p.y;
    }
  };
  expect("letterboxed", {{0, 250, kBlack},
                         {165, 250, kBlack},
                         {169, 0, kWhite},
                         {500, 499, kWhite},
                         {830, 250, kWhite},
                         {834, 250, kBlack},
                         {999, 250, kBlack}});
  int x, y, w, h;
  headless::LastPresentRect(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({167, 0, 666, 500}));

  OpenScreen(1024, 768, 1, 60, 0);
  PresentFrame();
  expect("full screen", {{0, 0, kWhite}, {1023, 767, kWhite}, {1010, 600, kWhite}});
  OpenScreen(1024, 768, 0, 60, 0);
  PresentFrame();
  expect("window again", {{0, 0, kWhite}, {1023, 767, kWhite}, {1010, 600, kWhite}});
  headless::LastPresentRect(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 1024, 768}));
}

TEST_F(ScreenModeTest, ClosingTheScreenLetsGoOfTheWindowAndAReopenDrawsAgain) {
  Image img = RedSquare();
  OpenScreen(1024, 768, 1, 60, 0);
  DrawImage(img, 0, 0);
  CloseScreen();
  EXPECT_EQ(g_platform.window, nullptr);
  EXPECT_EQ(img->texture, nullptr);
  EXPECT_FALSE(headless::WindowIsFullScreen());
  // A new renderer makes the picture's texture again from its pixels.
  OpenScreen(1024, 768, 0, 60, 0);
  EXPECT_FALSE(headless::WindowIsFullScreen());
  ClearScreen();
  DrawImage(img, 30, 30);
  PresentFrame();
  EXPECT_EQ(FramePixel(31, 31), kRed);
}

}  // namespace
