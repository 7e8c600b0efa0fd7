// screen.cpp - the window, the 1024 x 768 back buffer and presenting a
// frame; the headless backend's window is the same one on SDL's dummy driver.
// Which renderer draws into the window is the backend's choice.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

bool MakeTarget() {
  SDL_Renderer* r = g_platform.renderer;
  g_platform.target =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  if (!g_platform.target) {
    std::fprintf(stderr, "Cannot create the back buffer: %s\n", SDL_GetError());
    return false;
  }
  // The back buffer is copied as it is: its alpha must not leak into the window.
  SDL_SetTextureBlendMode(g_platform.target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(g_platform.target, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(r, g_platform.target);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  return true;
}

}  // namespace

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* w) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* MakeDriverRenderer(SDL_Window* w, const char* driver) {
  // Naming a driver switches batching off unless it is asked for again.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  return SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}

void StartSdlVideo() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {
    g_platform.sdl_video = true;
  } else {
    g_platform.video_error = SDL_GetError();
    std::fprintf(stderr, "SDL video init failed: %s\n", g_platform.video_error.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "No game controller support: %s\n", SDL_GetError());
}

void PumpSdlEvents() {
  if (!g_platform.sdl_video) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) HandleEvent(ev);
}

SDL_Renderer* ActiveRenderer() { return g_backend->video.active_renderer(); }

void SetWindowTitle(const std::string& title) {
  g_platform.title = title;
  if (g_platform.window) SDL_SetWindowTitle(g_platform.window, title.c_str());
}

void OpenScreen(int width, int height, int depth, int hertz, int flags) {
  (void)hertz;
  (void)flags;
  if (width <= 0 || height <= 0) width = kWidth, height = kHeight;
  InitPlatform();
  bool want_full = depth != 0;
  if (!g_platform.sdl_video) return;
  if (g_platform.window) {
    // Same window, same renderer: every texture stays valid.
    if (want_full != g_platform.fullscreen) {
      Uint32 mode = want_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
      const auto set_fullscreen = g_backend->video.set_fullscreen;
      if (set_fullscreen ? set_fullscreen(want_full)
                         : SDL_SetWindowFullscreen(g_platform.window, mode) == 0) {
        g_platform.fullscreen = want_full;
      } else {
        std::fprintf(stderr, "Cannot switch screen mode: %s\n", SDL_GetError());
      }
      // A backend that switches modes itself also sizes the window.
      if (!g_platform.fullscreen && !set_fullscreen) {
        SDL_SetWindowSize(g_platform.window, width, height);
        SDL_SetWindowPosition(g_platform.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      }
    }
    // The next frame goes to the back buffer until a present has seen the
    // window's new size.
    g_platform.direct = false;
    if (g_platform.renderer && g_platform.target)
      SDL_SetRenderTarget(g_platform.renderer, g_platform.target);
    g_backend->video.apply_vsync();
    g_platform.schedule_running = false;
    return;
  }
  Uint32 base = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const char* title = g_platform.title.c_str();
  SDL_Window* w = nullptr;
  // A backend that switches modes itself opens a window and then asks.
  const bool switch_later = want_full && g_backend->video.set_fullscreen;
  if (want_full && !switch_later) {
    w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         base | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!w)
      std::fprintf(stderr, "Full screen unavailable (%s); opening a window\n", SDL_GetError());
  }
  g_platform.fullscreen = w != nullptr;
  if (!w) {
    w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         base);
  }
  if (!w) {
    std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(w, 320, 240);
  g_platform.window = w;
  if (switch_later) g_platform.fullscreen = g_backend->video.set_fullscreen(true);
  g_platform.renderer = g_backend->video.make_renderer(w);
  if (!g_platform.renderer || !MakeTarget()) {
    std::fprintf(stderr, "Cannot draw into the window: %s\n", SDL_GetError());
    if (g_platform.renderer) SDL_DestroyRenderer(g_platform.renderer);
    g_platform.renderer = nullptr;
  }
  g_backend->video.apply_vsync();
  g_platform.schedule_running = false;
}

// Lost render targets take the back buffer's contents with them, a lost
// device every texture. Either way the back buffer is made again (black) and
// every picture and strip again from the PNG bytes it keeps, so the next
// frame draws as if nothing had happened.
void OnRenderReset() {
  if (!g_platform.renderer) return;
  if (g_platform.target) SDL_DestroyTexture(g_platform.target);
  g_platform.target = nullptr;
  if (!MakeTarget() || g_platform.direct) SDL_SetRenderTarget(g_platform.renderer, nullptr);
  RecreateAllTextures();
}

// A window drawn straight into stops being so when its size changes (the
// player dragged its border): the next frame goes to the back buffer, so
// that its present letterboxes it into the new size.
void OnWindowSizeChanged() {
  if (!g_platform.direct) return;
  g_platform.direct = false;
  if (g_platform.renderer && g_platform.target)
    SDL_SetRenderTarget(g_platform.renderer, g_platform.target);
}

void CloseScreen() {
  DestroyAllTextures();
  if (g_platform.target) SDL_DestroyTexture(g_platform.target);
  g_platform.target = nullptr;
  if (g_platform.renderer) SDL_DestroyRenderer(g_platform.renderer);
  g_platform.renderer = nullptr;
  if (g_platform.window) SDL_DestroyWindow(g_platform.window);
  g_platform.window = nullptr;
  g_platform.fullscreen = false;
  g_platform.software = g_platform.direct = false;
}

int ScreenWidth() { return kWidth; }
int ScreenHeight() { return kHeight; }

void LetterboxRect(int dw, int dh, int& x, int& y, int& w, int& h) {
  if (dw <= 0 || dh <= 0) {
    x = y = w = h = 0;
    return;
  }
  // The largest 4:3 rectangle that fits, centred; 64-bit so huge sizes cannot overflow.
  long long lw = dw, lh = dh;
  if (lw * kHeight <= lh * kWidth) {
    w = dw;
    h = static_cast<int>(lw * kHeight / kWidth);
  } else {
    h = dh;
    w = static_cast<int>(lh * kWidth / kHeight);
  }
  x = (dw - w) / 2;
  y = (dh - h) / 2;
}

void PresentFrame(int sync) {
  (void)sync;
  SDL_Renderer* r = ActiveRenderer();
  if (r && g_platform.target) {
    // The window itself is the target now; only then does the renderer
    // report the window's drawable size rather than the back buffer's.
    SDL_SetRenderTarget(r, nullptr);
    int dw = kWidth, dh = kHeight;
    if (SDL_GetRendererOutputSize(r, &dw, &dh) != 0) dw = kWidth, dh = kHeight;
    SDL_Rect dst;
    LetterboxRect(dw, dh, dst.x, dst.y, dst.w, dst.h);
    g_platform.last_present_rect = dst;
    if (!g_platform.direct) {
      if (dst.w != dw || dst.h != dh) {
        // Black bars where the frame does not reach; a frame that fills the
        // window covers everything anyway.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
      }
      SDL_RenderCopy(r, g_platform.target, nullptr, &dst);
    }
    SDL_RenderPresent(r);
    // The software renderer draws the next frame straight into a window of
    // exactly 1024 x 768: copying it there from the back buffer would cost
    // a whole frame's copy for nothing.
    g_platform.direct = g_platform.software && dw == kWidth && dh == kHeight;
    SDL_SetRenderTarget(r, g_platform.direct ? nullptr : g_platform.target);
  }
  g_platform.frame_count++;
  // With vsync the present has already waited for the vertical blank; the
  // schedule then costs at most a millisecond, and it keeps the game at 60
  // frames on displays that refresh faster.
  PaceFrame();
  StartNewFrameInput();
  g_backend->input.after_present(g_platform.frame_count);
}

void ClearScreen() {
  SDL_Renderer* r = ActiveRenderer();
  if (!r) return;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
}

void HidePointer() {
  if (g_platform.sdl_video) SDL_ShowCursor(SDL_DISABLE);
}
void ShowPointer() {
  if (g_platform.sdl_video) SDL_ShowCursor(SDL_ENABLE);
}
