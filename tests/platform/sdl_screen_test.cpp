// sdl_screen_test.cpp - the SDL backend's window on SDL's dummy video
// driver: opening, switching modes without losing textures, and presenting.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "support/harness.h"

namespace {

class SdlScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    UseSdlBackend();
    InitPlatform();
  }
  void TearDown() override {
    ShutdownPlatform();
    UseHeadlessBackend();
  }
};

TEST_F(SdlScreenTest, SwitchingScreenModeKeepsTheRendererAndEveryTexture) {
  SetWindowTitle("Frostwick test");
  OpenScreen(1024, 768, 0, 60, 0);
  if (!g_platform.renderer) GTEST_SKIP() << "no renderer on this video driver";
  ASSERT_NE(g_platform.window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(g_platform.window), "Frostwick test");
  Image img =
      LoadImageFromMemory(harness::EncodeArgbPng(2, 2, std::vector<std::uint32_t>(4, 0xFFFF0000u)));
  ASSERT_NE(img, nullptr);
  DrawImage(img, 0, 0);
  ASSERT_NE(img->texture, nullptr);
  SDL_Renderer* renderer = g_platform.renderer;
  SDL_Texture* texture = img->texture;
  SDL_Texture* target = g_platform.target;

  OpenScreen(1024, 768, 1, 60, 0);  // full screen, or a window when that cannot be had
  OpenScreen(1024, 768, 0, 60, 0);
  EXPECT_FALSE(g_platform.fullscreen);
  EXPECT_EQ(g_platform.renderer, renderer);
  EXPECT_EQ(g_platform.target, target);
  EXPECT_EQ(img->texture, texture);

  // The frame is drawn into the back buffer and survives the present.
  ClearScreen();
  DrawImage(img, 10, 10);
  PresentFrame();
  Uint32 pixel = 0;
  SDL_Rect one{11, 11, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(g_platform.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4),
            0);
  EXPECT_EQ(pixel, 0xFFFF0000u);
  CloseScreen();
  EXPECT_EQ(g_platform.window, nullptr);
}

TEST_F(SdlScreenTest, PresentLetterboxesIntoTheResizedWindow) {
  OpenScreen(1024, 768, 0, 60, 0);
  if (!g_platform.renderer) GTEST_SKIP() << "no renderer on this video driver";
  SDL_SetWindowSize(g_platform.window, 1000, 500);
  PresentFrame();  // takes in the resize
  PresentFrame();
  const SDL_Rect& r = g_platform.last_present_rect;
  EXPECT_EQ(r.x, 167);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.w, 666);
  EXPECT_EQ(r.h, 500);
}

int g_sdl_quits = 0;

TEST_F(SdlScreenTest, WindowCloseReachesTheQuitHandlerThroughTheEventQueue) {
  OpenScreen(1024, 768, 0, 60, 0);
  g_sdl_quits = 0;
  SetQuitHandler([] { g_sdl_quits++; });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // Polling keys inside a frame reads the keyboard as the frame began; the
  // queue is taken in at the present.
  EXPECT_EQ(KeyPressed(KEY_ESCAPE), 0);
  EXPECT_EQ(g_sdl_quits, 0);
  PresentFrame();
  EXPECT_EQ(g_sdl_quits, 1);
  SetQuitHandler(nullptr);
}

}  // namespace
