// headless.h - the controls of the headless backend: scripted keys and
// desktop events, the virtual clock, the presented frame and the window,
// the virtual sound voices, render resets. Only tests, tools and benchmarks
// include this header; the game itself never does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

// Picks the headless backend: SDL's software renderer into a window on the
// dummy video driver, a script for input, a virtual clock and virtual sound
// voices. Called before InitPlatform.
void UseHeadlessBackend();

namespace headless {
// Called at every presented frame with the frame number (1-based).
void SetFrameCallback(std::function<void(long frame)> cb);
void PressKey(int key);    // key-down event
void ReleaseKey(int key);  // key-up event
long FrameCount();
std::int64_t VirtualNowMs();
void AdvanceMs(std::int64_t ms);
// Pixel of the window as the last present left it (ARGB); and save it as PNG.
std::uint32_t FramePixel(int x, int y);
bool SaveFrame(const std::string& png_path);
const std::vector<std::string>& Messages();
// Thrown by ExitProgram / EndRun under the headless backend only; the
// harness catches it. The game code itself never catches it.
struct RunEnded {
  int code;
};
[[noreturn]] void EndRun(int code = 0);
// Virtual audio: number of started sounds and the last started sound.
int SoundsStarted();
Sound LastSoundStarted();
float ChannelVolume(Channel c);
// Desktop events for tests.
void RequestQuit();                                // as if the window were closed
void LoseFocus();                                  // as if the window lost focus
void PressFullscreenToggle();                      // as if Alt+Enter were pressed
void ControllerButton(int sdl_button, bool down);  // a game-controller button
void ControllerAxis(int sdl_axis, int value);      // -32768..32767
void ControllerRemoved();                          // the controller was unplugged
// The headless window is a real SDL window on the dummy video driver, so the
// game's own mode switching runs under test. Resizing it sets the drawable
// size the next PresentFrame letterboxes into; the rectangle the last
// PresentFrame used, the window's mode, size and title can be read back.
void SetDrawableSize(int w, int h);
void LastPresentRect(int& x, int& y, int& w, int& h);
bool WindowIsFullScreen();
void WindowSize(int& w, int& h);
std::string WindowTitle();
// The whole window as the last present left it, row by row (ARGB, opaque);
// the frame itself while the window has its 1024 x 768 size.
std::vector<std::uint32_t> FramePixels();
// Where an image's handle lies inside its cell ((0, 0) for an empty handle):
// set-up that a drawn frame does not show on its own.
void ImageHandle(Image img, float& x, float& y);
// What ExecutableDir and UserPrefsDir answer under the headless backend
// (UserPrefsDir answers "" until set; tests never touch the real home).
void SetExecutableDir(const std::string& dir);
// A render reset as a lost device or lost render targets give it: the back
// buffer's contents (and with the device every picture's texture) turn to
// garbage, the window becomes the render target, and the matching SDL event
// is queued for the next event pump.
void SimulateRenderReset(bool device_lost);
void SetUserPrefsDir(const std::string& dir);
}  // namespace headless
