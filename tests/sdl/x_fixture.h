// x_fixture.h - the game's real SDL backend in a private X server (Xvfb):
// SDL's video on X11, drawn by the software renderer or by OpenGL (Mesa's
// llvmpipe), SDL's own event queue taken in at each present, SDL_mixer on
// the dummy audio driver. Only the clock is virtual, so a test presents
// frames as fast as they draw, and a frame hook runs before each present's
// events are taken in. The window's pixels are read back from the X server.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace xtest {

// What the X server shows of a window (or of the whole screen), row by row,
// 0xRRGGBB.
struct Shot {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// Red, green and blue of a pixel.
inline int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

class XTest : public harness::HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts an X server of the given screen size (once per test) and the
  // platform on it, with the renderer forced to "software" or "opengl", or
  // chosen by the game's own probe when `renderer` is empty. False (with a
  // test failure) when the server does not start.
  bool Start(const std::string& renderer, int screen_w = 1920, int screen_h = 1080);
  // The platform down and up again on the same X server, with another renderer.
  void Restart(const std::string& renderer);

  // The game's window as the X server shows it.
  Shot WindowShot() const;
  // What a window manager does when the game asks for full screen: the
  // window covers the whole screen. (The test's X server runs none.)
  void GrantFullScreen() const;
  // The player drags the window's border: the X server resizes the window
  // and SDL hears of it from the server, at the next event pump.
  void DragWindowTo(int w, int h) const;
  // The name of the renderer drawing the window ("software", "opengl").
  std::string RendererName() const;
  Uint32 RendererFlags() const;

  int screen_w_ = 0, screen_h_ = 0;

 private:
  pid_t server_ = -1;
};

// Runs at every present, before the events of the next frame are taken in.
void SetFrameHook(std::function<void(long frame)> hook);
// Virtual milliseconds since the platform started.
std::int64_t VirtualMs();

}  // namespace xtest
