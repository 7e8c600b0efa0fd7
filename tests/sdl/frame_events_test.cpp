// frame_events_test.cpp - the SDL backend takes the system's events in once
// a frame, at the present: every key query of a frame reads the keyboard as
// the frame began, so keys that arrive while the frame is being worked out
// wait, together, for the next one. The keys come from the X server, as a
// player's do.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "sdl/x_fixture.h"

// Xlib after GoogleTest: its macros (None, Bool) would rename GoogleTest's own.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// A key as the X server delivers it to the game's window.
void XKey(bool down, KeySym sym) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(g_platform.window, &info));
  Display* d = info.info.x11.display;
  XEvent ev{};
  ev.xkey.type = down ? KeyPress : KeyRelease;
  ev.xkey.display = d;
  ev.xkey.window = info.info.x11.window;
  ev.xkey.root = DefaultRootWindow(d);
  ev.xkey.same_screen = True;
  ev.xkey.time = CurrentTime;
  ev.xkey.keycode = XKeysymToKeycode(d, sym);
  ASSERT_NE(XSendEvent(d, ev.xkey.window, True, down ? KeyPressMask : KeyReleaseMask, &ev), 0);
  XSync(d, False);
}

class SdlFrameEventsTest : public xtest::XTest {};

TEST_F(SdlFrameEventsTest, KeysArrivingMidFrameWaitTogetherForTheNextFrame) {
  ASSERT_TRUE(Start("software"));
  OpenScreen(1024, 768, 0, 60, 0);
  PresentFrame();
  // A frame asks for Space, then Up and Space come in, then it asks for Up
  // and for Space again (as the player's update does): neither is seen yet.
  EXPECT_EQ(KeyPressed(KEY_SPACE), 0);
  XKey(true, XK_Up);
  XKey(true, XK_space);
  EXPECT_EQ(KeyHeld(KEY_UP), 0);
  EXPECT_EQ(KeyPressed(KEY_SPACE), 0);
  EXPECT_EQ(KeyHeld(KEY_SPACE), 0);
  // The next frame sees both.
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_UP), 1);
  EXPECT_EQ(KeyPressed(KEY_SPACE), 1);
  // A release mid-frame leaves the key held to the frame's end.
  XKey(false, XK_Up);
  EXPECT_EQ(KeyHeld(KEY_UP), 1);
  PresentFrame();
  EXPECT_EQ(KeyHeld(KEY_UP), 0);
}

}  // namespace
