// renderer_probe_windows.cpp - reads the OpenGL renderer's name on Windows.
// There is no child process to spare the game a software OpenGL here, and no
// need: the system's OpenGL library is loaded with the window anyway. So the
// name is read in the game's own process, from a hidden window of its own,
// when the renderer is chosen.
#include <SDL.h>

#include <string>

#include "platform/platform_state.h"

namespace {
GlNameReader g_reader = nullptr;
}  // namespace

void StartRendererProbe() {}
void CancelRendererProbe() {}

// In the game's own process there is nothing to wait for: the time limit
// has no use here.
void SetRendererProbe(GlNameReader reader, int) { g_reader = reader; }

std::string ProbedGlRenderer() {
  if (g_reader) return g_reader();
  std::string name;
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return name;
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (ctx) {
    using GetString = const unsigned char* (*)(unsigned);  // one calling convention on x64
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(0x1F01) : nullptr;  // GL_RENDERER
    if (s) name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(w);
  return name;
}
