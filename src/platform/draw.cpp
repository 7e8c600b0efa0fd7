// draw.cpp - the shared drawing state and the drawing of pictures and
// rectangles into the back buffer.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

SDL_BlendMode SdlBlend() {
  return g_platform.draw.blend == BLEND_SOLID ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

Uint8 AlphaByte() { return static_cast<Uint8>(g_platform.draw.alpha * 255.0f + 0.5f); }

Uint8 Channel8(int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); }

// Draws the source rectangle as a w x h picture whose point (hx, hy) lands on
// (x, y); scale and rotation turn about that point, a negative scale mirrors.
void DrawPiece(ImageData* img, const SDL_Rect& src, float x, float y, float w, float h, float hx,
               float hy) {
  SDL_Renderer* r = ActiveRenderer();
  if (!r || src.w <= 0 || src.h <= 0) return;
  SDL_Texture* t = TextureOf(img);
  if (!t) return;
  const DrawState& d = g_platform.draw;
  SDL_SetTextureColorMod(t, Channel8(d.r), Channel8(d.g), Channel8(d.b));
  SDL_SetTextureAlphaMod(t, AlphaByte());
  // An opaque picture drawn unturned at full alpha looks the same copied as
  // blended, and copying is far cheaper (the software renderer above all).
  SDL_BlendMode blend = SdlBlend();
  if (img->opaque && d.alpha >= 1.0f && std::fmod(d.rotation, 360.0f) == 0.0f) {
    blend = SDL_BLENDMODE_NONE;
  }
  SDL_SetTextureBlendMode(t, blend);
  float ax = std::fabs(d.scale_x), ay = std::fabs(d.scale_y);
  int flip = SDL_FLIP_NONE;
  if (d.scale_x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (d.scale_y < 0) flip |= SDL_FLIP_VERTICAL;
  // Where the handle sits inside the (possibly mirrored) destination.
  float cx = d.scale_x < 0 ? (w - hx) * ax : hx * ax;
  float cy = d.scale_y < 0 ? (h - hy) * ay : hy * ay;
  SDL_FRect dst{x - cx, y - cy, w * ax, h * ay};
  SDL_FPoint centre{cx, cy};
  SDL_RenderCopyExF(r, t, &src, &dst, d.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

void SetColor(int r, int g, int b) {
  g_platform.draw.r = std::clamp(r, 0, 255);
  g_platform.draw.g = std::clamp(g, 0, 255);
  g_platform.draw.b = std::clamp(b, 0, 255);
}

void SetAlpha(float a) {
  // Fades step past both ends and rely on the clamp; NaN counts as 0.
  if (!(a > 0.0f)) a = 0.0f;
  if (a > 1.0f) a = 1.0f;
  g_platform.draw.alpha = a;
}

void SetBlend(int mode) {
  if (mode == BLEND_SOLID || mode == BLEND_ALPHA) g_platform.draw.blend = mode;
}

void SetScale(float x, float y) {
  g_platform.draw.scale_x = x;
  g_platform.draw.scale_y = y;
}

void SetRotation(float degrees) { g_platform.draw.rotation = degrees; }

void SetTransform(float degrees, float xscale, float yscale) {
  SetRotation(degrees);
  SetScale(xscale, yscale);
}

void SetColourKey(int r, int g, int b) {
  g_platform.key_r = r;
  g_platform.key_g = g;
  g_platform.key_b = b;
}

DrawState GetDrawState() { return g_platform.draw; }

void DrawImage(Image img, float x, float y, int frame) {
  if (!img || frame < 0 || frame >= static_cast<int>(img->cells.size())) return;
  DrawPiece(img, img->texture_cells[frame], x, y, static_cast<float>(img->cell_w),
            static_cast<float>(img->cell_h), img->handle_x, img->handle_y);
}

void DrawImageRegion(Image img, float x, float y, float w, float h, float sx, float sy, float sw,
                     float sh, float hx, float hy, int frame) {
  if (!img || frame < 0 || frame >= static_cast<int>(img->cells.size())) return;
  if (!(sw > 0) || !(sh > 0) || !(w > 0) || !(h > 0)) return;
  const SDL_Rect& cell = img->texture_cells[frame];
  // Keep the source inside its own cell; the part cut off is cut from the
  // destination in proportion, so what remains stays where it was.
  float kx = w / sw, ky = h / sh;
  float x0 = std::max(sx, 0.0f), y0 = std::max(sy, 0.0f);
  float x1 = std::min(sx + sw, static_cast<float>(cell.w));
  float y1 = std::min(sy + sh, static_cast<float>(cell.h));
  if (!(x1 > x0) || !(y1 > y0)) return;
  SDL_Rect src{cell.x + static_cast<int>(x0), cell.y + static_cast<int>(y0),
               static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  float ox = (x0 - sx) * kx, oy = (y0 - sy) * ky;
  DrawPiece(img, src, x, y, (x1 - x0) * kx, (y1 - y0) * ky, hx - ox, hy - oy);
}

void DrawRect(float x, float y, float w, float h) {
  SDL_Renderer* r = ActiveRenderer();
  if (!r) return;
  const DrawState& d = g_platform.draw;
  SDL_SetRenderDrawBlendMode(r, SdlBlend());
  SDL_SetRenderDrawColor(r, Channel8(d.r), Channel8(d.g), Channel8(d.b), AlphaByte());
  float sw = w * d.scale_x, sh = h * d.scale_y;
  if (d.rotation == 0.0f) {
    SDL_FRect rect{std::min(x, x + sw), std::min(y, y + sh), std::fabs(sw), std::fabs(sh)};
    SDL_RenderFillRectF(r, &rect);
    return;
  }
  // A turned rectangle: two triangles about its top-left corner.
  double a = d.rotation * std::numbers::pi / 180.0;
  float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  SDL_Color col{Channel8(d.r), Channel8(d.g), Channel8(d.b), AlphaByte()};
  auto vertex = [&](float px, float py) {
    return SDL_Vertex{SDL_FPoint{x + px * c - py * s, y + px * s + py * c}, col, SDL_FPoint{0, 0}};
  };
  SDL_Vertex v[4] = {vertex(0, 0), vertex(sw, 0), vertex(sw, sh), vertex(0, sh)};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}
