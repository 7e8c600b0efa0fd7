// platform_core.cpp - backend choice, start and end of the platform layer,
// messages and program exit.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/platform_state.h"

PlatformState g_platform;

void UseSdlBackend() { g_platform.headless = false; }
void UseHeadlessBackend() { g_platform.headless = true; }
bool IsHeadless() { return g_platform.headless; }

void InitPlatform() {
  if (g_platform.initialised) return;
  g_platform.initialised = true;
  if (!g_platform.headless) {
    StartRendererProbe();  // before SDL opens the display: the child opens its own
    // Video, events and controllers; the window itself waits for OpenScreen.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {
      g_platform.sdl_video = true;
    } else {
      std::fprintf(stderr, "SDL video init failed: %s\n", SDL_GetError());
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      std::fprintf(stderr, "No game controller support: %s\n", SDL_GetError());
    }
  }
  InitAudio();
}

void ShutdownPlatform() {
  ShutdownAudio();
  for (ImageData* img : std::set<ImageData*>(g_platform.images)) FreeImage(img);
  CloseControllers();
  CloseScreen();
  if (g_platform.sdl_video) SDL_Quit();
  // Embedded files stay registered: they point at the program's own data.
  ResetRandom();
  // Everything back to start-up values, keeping only the backend choice.
  bool headless = g_platform.headless;
  g_platform = PlatformState{};
  g_platform.headless = headless;
}

void ShowMessage(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (g_platform.headless) {
    g_platform.messages.push_back(text);
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR,
                           g_platform.title.empty() ? "Frostwick" : g_platform.title.c_str(),
                           text.c_str(), g_platform.window);
}

void ExitProgram(int code) {
  if (g_platform.headless) headless::EndRun(code);
  ShutdownPlatform();
  std::exit(code);
}

namespace headless {
void EndRun(int code) { throw RunEnded{code}; }
const std::vector<std::string>& Messages() { return g_platform.messages; }
}  // namespace headless
