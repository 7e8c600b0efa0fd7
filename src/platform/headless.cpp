// headless.cpp - the test controls of the headless backend: the frame
// callback, reading back the last presented frame from the window, and the
// window's own state.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/png_codec.h"

namespace {

// What the window shows: the back buffer as the last present put it there,
// letterboxed into the window's size.
SDL_Surface* WindowSurface() {
  return g_platform.window ? SDL_GetWindowSurface(g_platform.window) : nullptr;
}

std::uint32_t SurfacePixel(SDL_Surface* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* row =
      static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  return p | 0xFF000000u;  // the window shows no alpha
}

}  // namespace

namespace headless {

void SetFrameCallback(std::function<void(long frame)> cb) {
  g_platform.frame_callback = std::move(cb);
}

std::uint32_t FramePixel(int x, int y) { return SurfacePixel(WindowSurface(), x, y); }

std::vector<std::uint32_t> FramePixels() {
  std::vector<std::uint32_t> out;
  SDL_Surface* s = WindowSurface();
  if (!s) return out;
  out.resize(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x)
      out[static_cast<std::size_t>(y) * s->w + x] = SurfacePixel(s, x, y);
  }
  return out;
}

bool SaveFrame(const std::string& png_path) {
  SDL_Surface* s = WindowSurface();
  if (!s) return false;
  return EncodePngFile(HostPath(png_path), s->w, s->h, FramePixels());
}

void LastPresentRect(int& x, int& y, int& w, int& h) {
  const SDL_Rect& r = g_platform.last_present_rect;
  x = r.x, y = r.y, w = r.w, h = r.h;
}

void ImageHandle(Image img, float& x, float& y) {
  x = img ? img->handle_x : 0.0f;
  y = img ? img->handle_y : 0.0f;
}

void SimulateRenderReset(bool device_lost) {
  SDL_Renderer* r = ActiveRenderer();
  if (r && g_platform.target) {
    SDL_SetRenderTarget(r, g_platform.target);
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    SDL_RenderClear(r);
  }
  if (r && device_lost) {
    for (ImageData* img : g_platform.images) {
      if (!img->texture) continue;
      std::vector<std::uint32_t> garbage(static_cast<std::size_t>(img->texture_w) * img->texture_h,
                                         0xFFFF00FFu);
      SDL_UpdateTexture(img->texture, nullptr, garbage.data(), img->texture_w * 4);
    }
    SDL_SetRenderTarget(r, nullptr);
  }
  SDL_Event ev{};
  ev.type = device_lost ? SDL_RENDER_DEVICE_RESET : SDL_RENDER_TARGETS_RESET;
  g_platform.headless_events.push_back(ev);
}

void SetDrawableSize(int w, int h) {
  // As if the player dragged the window's border; the next present fits the
  // frame into the new size.
  ActiveRenderer();
  if (g_platform.window) SDL_SetWindowSize(g_platform.window, w, h);
}

bool WindowIsFullScreen() {
  return g_platform.window && (SDL_GetWindowFlags(g_platform.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowSize(int& w, int& h) {
  w = h = 0;
  if (g_platform.window) SDL_GetWindowSize(g_platform.window, &w, &h);
}

std::string WindowTitle() { return g_platform.window ? SDL_GetWindowTitle(g_platform.window) : ""; }

}  // namespace headless
