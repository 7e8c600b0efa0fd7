// frame_events_test.cpp - the SDL backend takes the system's events in once
// a frame, at the present: every key query of a frame reads the keyboard as
// the frame began, so keys that arrive while the frame is being worked out
// wait, together, for the next one.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "sdl/x_fixture.h"

namespace {

void PushKey(Uint32 type, SDL_Keycode sym) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = sym;
  ev.key.windowID = SDL_GetWindowID(g_platform.window);
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

class SdlFrameEventsTest : public xtest::XTest {};

TEST_F(SdlFrameEventsTest, KeysArrivingMidFrameWaitTogetherForTheNextFrame) {
  ASSERT_TRUE(Start("software"));
  OpenScreen(1024, 768, 0, 60, 0);
  PresentFrame();
  // A frame asks for Space, then Up and Space come in, then it asks for Up
  // and for Space again (as the player's update does): neither is seen yet.
  EXPECT_EQ(KeyPressed(KEY_SPACE), 0);
  PushKey(SDL_KEYDOWN, SDLK_UP);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  EXPECT_EQ(KeyHeld(KEY_UP), 0);
  EXPECT_EQ(KeyPressed(KEY_SPACE), 0);
  EXPECT_EQ(KeyHeld(KEY_SPACE), 0);
  // The next frame sees both.
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_UP), 1);
  EXPECT_EQ(KeyPressed(KEY_SPACE), 1);
  // A release mid-frame leaves the key held to the frame's end.
  PushKey(SDL_KEYUP, SDLK_UP);
  EXPECT_EQ(KeyHeld(KEY_UP), 1);
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_UP), 0);
}

}  // namespace
