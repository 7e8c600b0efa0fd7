// screen_test.cpp - the SDL backend's window in an X server, read back from
// the server on both renderers: the letterbox and its black bars in windows
// of many sizes and in wide and tall full screens, direct drawing only at
// exactly 1024 x 768, the vertical blank in full screen and the schedule in
// a window, and the events of a frame taken in once, at its present.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "sdl/x_fixture.h"

namespace {

using xtest::Blue;
using xtest::Green;
using xtest::Red;
using xtest::Shot;

// A frame whose corners can be found again however it is scaled: blue, with
// a red square in the top-left corner and a green one in the bottom-right.
void DrawCard() {
  SetBlend(BLEND_SOLID);
  SetAlpha(1.0f);
  SetColor(0, 0, 200);
  DrawRect(0, 0, 1024, 768);
  SetColor(220, 0, 0);
  DrawRect(0, 0, 128, 128);
  SetColor(0, 200, 0);
  DrawRect(896, 640, 128, 128);
  SetColor(255, 255, 255);
  SetBlend(BLEND_ALPHA);
}

// What a window shows from earlier: the whole window painted over, as a
// frame of another size or a mode switch leaves it.
void PaintWindowJunk() {
  SDL_Renderer* r = g_platform.renderer;
  SDL_Texture* was = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, was);
}

bool IsRed(std::uint32_t p) { return Red(p) > 160 && Green(p) < 60 && Blue(p) < 60; }
bool IsGreen(std::uint32_t p) { return Green(p) > 140 && Red(p) < 60 && Blue(p) < 60; }
bool IsBlue(std::uint32_t p) { return Blue(p) > 140 && Red(p) < 60 && Green(p) < 60; }

// The card must fill `frame` (x, y, w, h) of the shot, scaled, and every
// pixel around it must be black.
void ExpectCardIn(const Shot& shot, const SDL_Rect& frame, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_GE(shot.w, frame.x + frame.w);
  ASSERT_GE(shot.h, frame.y + frame.h);
  int bar_pixels = 0, lit_bar_pixels = 0;
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      bool inside = x >= frame.x && x < frame.x + frame.w && y >= frame.y && y < frame.y + frame.h;
      if (inside) continue;
      bar_pixels++;
      if (shot.At(x, y) != 0) lit_bar_pixels++;
    }
  }
  EXPECT_EQ(lit_bar_pixels, 0) << "of " << bar_pixels << " bar pixels";
  double s = frame.w / 1024.0;
  auto at = [&](double fx, double fy) {
    return shot.At(frame.x + static_cast<int>(fx * s), frame.y + static_cast<int>(fy * s));
  };
  EXPECT_TRUE(IsRed(at(64, 64))) << std::hex << at(64, 64);
  EXPECT_TRUE(IsRed(at(0, 0))) << std::hex << at(0, 0);
  EXPECT_TRUE(IsBlue(at(512, 384))) << std::hex << at(512, 384);
  EXPECT_TRUE(IsBlue(at(200, 64))) << std::hex << at(200, 64);
  EXPECT_TRUE(IsGreen(at(960, 704))) << std::hex << at(960, 704);
  EXPECT_TRUE(IsGreen(shot.At(frame.x + frame.w - 1, frame.y + frame.h - 1)));
}

// The present that shows the card: the window holds junk before it.
void PresentCard() {
  PaintWindowJunk();
  ClearScreen();
  DrawCard();
  PresentFrame();
}

class SdlWindowTest : public xtest::XTest, public ::testing::WithParamInterface<const char*> {};

struct WindowCase {
  int w, h;
  SDL_Rect frame;  // where the 1024 x 768 frame lands
  bool direct;     // the software renderer draws straight into the window
};

// From a window of exactly the frame's size through wide, tall, larger and
// smaller ones, and back.
const WindowCase kWindows[] = {
    {1024, 768, {0, 0, 1024, 768}, true},  {1024, 900, {0, 66, 1024, 768}, false},
    {900, 768, {0, 46, 900, 675}, false},  {1400, 768, {188, 0, 1024, 768}, false},
    {1280, 960, {0, 0, 1280, 960}, false}, {640, 480, {0, 0, 640, 480}, false},
    {1023, 767, {0, 0, 1022, 767}, false}, {1024, 768, {0, 0, 1024, 768}, true},
};

TEST_P(SdlWindowTest, EveryWindowSizeShowsTheWholeFrameLetterboxedInBlack) {
  ASSERT_TRUE(Start(GetParam()));
  OpenScreen(1024, 768, 0, 60, 0);
  ASSERT_NE(g_platform.renderer, nullptr);
  ASSERT_EQ(RendererName(), GetParam());
  for (const WindowCase& c : kWindows) {
    std::string where = std::to_string(c.w) + " x " + std::to_string(c.h);
    // Kept on the screen, where the server has its pixels.
    SDL_SetWindowPosition(g_platform.window, 0, 0);
    SDL_SetWindowSize(g_platform.window, c.w, c.h);
    // One present takes in the resize, the next draws at the new size.
    PresentFrame();
    PresentFrame();
    PresentCard();
    Shot shot = WindowShot();
    ASSERT_EQ(shot.w, c.w) << where;
    ASSERT_EQ(shot.h, c.h) << where;
    ExpectCardIn(shot, c.frame, where);
    EXPECT_EQ(g_platform.direct, c.direct && RendererName() == "software") << where;
  }
}

// The frame right after the player resized a window of exactly 1024 x 768,
// which the software renderer draws straight into, is letterboxed already.
TEST_P(SdlWindowTest, TheFrameAfterThePlayerResizesTheWindowIsLetterboxed) {
  ASSERT_TRUE(Start(GetParam()));
  OpenScreen(1024, 768, 0, 60, 0);
  SDL_SetWindowPosition(g_platform.window, 0, 0);
  PresentFrame();
  PresentFrame();
  DragWindowTo(1024, 900);
  PresentFrame();  // its event pump hears of the new size
  PresentCard();
  Shot shot = WindowShot();
  ASSERT_EQ(shot.h, 900);
  ExpectCardIn(shot, {0, 66, 1024, 768}, "1024 x 900");
}

TEST_P(SdlWindowTest, AWindowPacesItselfAndFullScreenWaitsForTheVerticalBlank) {
  ASSERT_TRUE(Start(GetParam()));
  OpenScreen(1024, 768, 0, 60, 0);
  ASSERT_NE(g_platform.renderer, nullptr);
  EXPECT_EQ(RendererFlags() & SDL_RENDERER_PRESENTVSYNC, 0u) << "window";
  // The fixed schedule: 60 frames take one second.
  PresentFrame();
  std::int64_t start = xtest::VirtualMs();
  for (int i = 0; i < 60; ++i) PresentFrame();
  EXPECT_EQ(xtest::VirtualMs() - start, 1000);

  OpenScreen(1024, 768, 1, 60, 0);
  EXPECT_NE(RendererFlags() & SDL_RENDERER_PRESENTVSYNC, 0u) << "full screen";
  OpenScreen(1024, 768, 0, 60, 0);
  EXPECT_EQ(RendererFlags() & SDL_RENDERER_PRESENTVSYNC, 0u) << "window again";
}

struct FullScreenCase {
  const char* name;
  int screen_w, screen_h;
  SDL_Rect frame;
};

class SdlFullScreenTest
    : public xtest::XTest,
      public ::testing::WithParamInterface<std::tuple<const char*, FullScreenCase>> {};

TEST_P(SdlFullScreenTest, TheFrameFillsTheScreenBetweenBlackBars) {
  const auto& [renderer, c] = GetParam();
  ASSERT_TRUE(Start(renderer, c.screen_w, c.screen_h));
  // Started in a window, then switched, as the options menu does.
  OpenScreen(1024, 768, 0, 60, 0);
  PresentCard();
  OpenScreen(1024, 768, 1, 60, 0);
  ASSERT_TRUE(g_platform.fullscreen);
  GrantFullScreen();
  PresentFrame();
  PresentFrame();
  PresentCard();
  Shot shot = WindowShot();
  ASSERT_EQ(shot.w, c.screen_w);
  ASSERT_EQ(shot.h, c.screen_h);
  ExpectCardIn(shot, c.frame, c.name);
  EXPECT_FALSE(g_platform.direct);
}

const FullScreenCase kFullScreens[] = {
    {"wide", 1920, 1080, {240, 0, 1440, 1080}},
    {"tall", 1080, 1920, {0, 555, 1080, 810}},
};

INSTANTIATE_TEST_SUITE_P(Renderers, SdlWindowTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Screens, SdlFullScreenTest,
                         ::testing::Combine(::testing::Values("software", "opengl"),
                                            ::testing::ValuesIn(kFullScreens)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
