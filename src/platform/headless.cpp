// headless.cpp - the test controls of the headless backend: the frame
// callback and reading back the last presented frame.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/png_codec.h"

namespace headless {

void SetFrameCallback(std::function<void(long frame)> cb) {
  g_platform.frame_callback = std::move(cb);
}

std::uint32_t FramePixel(int x, int y) {
  SDL_Surface* s = g_platform.headless_surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* row =
      static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  return p | 0xFF000000u;  // the window shows no alpha
}

std::vector<std::uint32_t> FramePixels() {
  std::vector<std::uint32_t> out;
  SDL_Surface* s = g_platform.headless_surface;
  if (!s) return out;
  out.resize(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) out[static_cast<std::size_t>(y) * s->w + x] = FramePixel(x, y);
  }
  return out;
}

bool SaveFrame(const std::string& png_path) {
  SDL_Surface* s = g_platform.headless_surface;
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

}  // namespace headless
