// platform_core.cpp - the backend in use, start and end of the platform
// layer, messages and program exit.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

PlatformState g_platform;
const Backend* g_backend = &kSdlBackend;

void InitPlatform() {
  if (g_platform.initialised) return;
  g_platform.initialised = true;
  g_backend->video.start();
  g_backend->audio.open();
}

void ShutdownPlatform() {
  ShutdownAudio();
  for (ImageData* img : std::set<ImageData*>(g_platform.images)) FreeImage(img);
  g_backend->shutdown();
  CloseScreen();
  if (g_platform.sdl_video) SDL_Quit();
  // Embedded files stay registered: they point at the program's own data.
  ResetRandom();
  ForgetReportedFailures();
  // Everything back to start-up values; the backend choice is kept.
  g_platform = PlatformState{};
}

void ShowMessage(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  g_backend->system.show_message(text);
}

void ExitProgram(int code) {
  g_backend->system.exit_program(code);
  std::abort();  // neither backend's exit comes back
}

std::string ExecutableDir() { return g_backend->system.executable_dir(); }
std::string UserPrefsDir() { return g_backend->system.user_prefs_dir(); }
