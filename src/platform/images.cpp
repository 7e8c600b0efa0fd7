// images.cpp - loading pictures and picture strips, their handles, textures
// and pixel access.
#include <SDL.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/decode/png_codec.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

constexpr int kCellGutter = 1;

// Decodes a picture's PNG bytes into ARGB pixels and applies the colour key
// it was loaded under.
bool DecodePixels(const std::vector<std::uint8_t>& bytes, int flags, std::uint32_t key,
                  DecodedPng& png, std::string* why = nullptr) {
  if (!DecodePng(bytes.data(), bytes.size(), png, why)) return false;
  // Only pictures with no alpha of their own get the colour key.
  if ((flags & IMAGE_MASKED) && !png.has_alpha) {
    for (std::uint32_t& p : png.argb) {
      if ((p & 0x00FFFFFFu) == key) p = 0;
    }
  }
  return true;
}

// The picture's own pixels again, from the PNG bytes it keeps.
bool RestorePixels(ImageData* img) {
  DecodedPng png;
  if (!DecodePixels(img->source, img->flags, img->key, png)) return false;
  if (png.width != img->sheet_w || png.height != img->sheet_h) return false;
  img->argb = std::move(png.argb);
  return true;
}

// The picture keeps its PNG bytes (far smaller than its pixels) and the key
// colour of its load: that is enough to make its texture again whenever the
// renderer loses it, however the colour key or the working folder changed
// since.
ImageData* MakeImage(std::vector<std::uint8_t> bytes, int cell_w, int cell_h, int first_cell,
                     int cell_count, int flags, bool strip, std::string* why = nullptr) {
  std::uint32_t key = (std::uint32_t(g_platform.key_r & 255) << 16) |
                      (std::uint32_t(g_platform.key_g & 255) << 8) |
                      std::uint32_t(g_platform.key_b & 255);
  DecodedPng png;
  if (!DecodePixels(bytes, flags, key, png, why)) return nullptr;
  auto* img = new ImageData;
  img->sheet_w = png.width;
  img->sheet_h = png.height;
  img->filtered = (flags & IMAGE_FILTERED) != 0;
  img->flags = flags;
  img->key = key;
  img->source = std::move(bytes);
  img->argb = std::move(png.argb);
  img->opaque = std::all_of(img->argb.begin(), img->argb.end(),
                            [](std::uint32_t p) { return (p >> 24) == 0xFF; });
  img->texture_w = img->sheet_w;
  img->texture_h = img->sheet_h;
  if (!strip) {
    img->cell_w = img->sheet_w;
    img->cell_h = img->sheet_h;
    img->cells.push_back(SDL_Rect{0, 0, img->sheet_w, img->sheet_h});
    img->texture_cells = img->cells;
    return img;
  }
  // Cells run left to right, then row by row; only whole cells count.
  const std::string no_cells = "no whole cell of " + std::to_string(cell_w) + " x " +
                               std::to_string(cell_h) + " from cell " + std::to_string(first_cell) +
                               " in its " + std::to_string(img->sheet_w) + " x " +
                               std::to_string(img->sheet_h) + " pixels";
  if (cell_w <= 0 || cell_h <= 0 || first_cell < 0 || cell_count <= 0 || cell_w > img->sheet_w ||
      cell_h > img->sheet_h) {
    delete img;
    if (why) *why = no_cells;
    return nullptr;
  }
  long long per_row = img->sheet_w / cell_w;
  long long total = per_row * (img->sheet_h / cell_h);
  long long last = std::min<long long>(total, static_cast<long long>(first_cell) + cell_count);
  for (long long c = first_cell; c < last; ++c) {
    img->cells.push_back(SDL_Rect{static_cast<int>(c % per_row) * cell_w,
                                  static_cast<int>(c / per_row) * cell_h, cell_w, cell_h});
  }
  if (img->cells.empty()) {
    delete img;
    if (why) *why = no_cells;
    return nullptr;
  }
  img->cell_w = cell_w;
  img->cell_h = cell_h;
  // One pixel of gutter on every side is enough: smooth filtering reads at
  // most one texel past the edge of the rectangle it draws.
  const int rows = static_cast<int>(img->sheet_h / cell_h);
  img->texture_w = static_cast<int>(per_row) * (cell_w + 2 * kCellGutter);
  img->texture_h = rows * (cell_h + 2 * kCellGutter);
  for (const SDL_Rect& c : img->cells) {
    img->texture_cells.push_back(SDL_Rect{c.x / cell_w * (cell_w + 2 * kCellGutter) + kCellGutter,
                                          c.y / cell_h * (cell_h + 2 * kCellGutter) + kCellGutter,
                                          cell_w, cell_h});
  }
  return img;
}

// A strip's texture is laid out with gutters; a single picture's is the
// sheet itself.
bool HasGutters(const ImageData* img) {
  return img->texture_w != img->sheet_w || img->texture_h != img->sheet_h;
}

// Each cell inside a frame of its own edge pixels made fully transparent.
// The colours are repeated rather than left black, so smooth filtering at a
// cell's edge fades the cell out instead of darkening it.

std::vector<std::uint32_t> GutteredPixels(const ImageData* img) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(img->texture_w) * img->texture_h, 0);
  for (std::size_t i = 0; i < img->cells.size(); ++i) {
    const SDL_Rect& c = img->cells[i];
    const SDL_Rect& t = img->texture_cells[i];
    for (int y = -kCellGutter; y < c.h + kCellGutter; ++y) {
      const int sy = std::clamp(y, 0, c.h - 1);
      for (int x = -kCellGutter; x < c.w + kCellGutter; ++x) {
        const int sx = std::clamp(x, 0, c.w - 1);
        std::uint32_t p = img->argb[static_cast<std::size_t>(c.y + sy) * img->sheet_w + c.x + sx];
        if (sx != x || sy != y) p &= 0x00FFFFFFu;
        out[static_cast<std::size_t>(t.y + y) * img->texture_w + t.x + x] = p;
      }
    }
  }
  return out;
}

// Upload at load time when a screen is open, so the first frame that shows
// a picture does not stall; otherwise the first draw does it.
Image Register(ImageData* img) {
  if (!img) return nullptr;
  g_platform.images.insert(img);
  if (g_platform.renderer) TextureOf(img);
  return img;
}

// A picture file of any size is read (its header bounds what it costs);
// one that is missing, unreadable or refused is named with the reason.
Image LoadPictureFile(const std::string& file, int cell_w, int cell_h, int first_cell,
                      int cell_count, int flags, bool strip) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  ImageData* img = nullptr;
  if (LoadFileBytes(file, bytes, std::numeric_limits<std::size_t>::max(), why)) {
    img = MakeImage(std::move(bytes), cell_w, cell_h, first_cell, cell_count, flags, strip, &why);
  }
  if (!img) ReportFailure("picture " + HostPath(file) + " not loaded: " + why);
  return Register(img);
}

}  // namespace

Image LoadImage(const std::string& file, int flags) {
  return LoadPictureFile(file, 0, 0, 0, 1, flags, false);
}

Image LoadImageStrip(const std::string& file, int cell_w, int cell_h, int first_cell,
                     int cell_count, int flags) {
  return LoadPictureFile(file, cell_w, cell_h, first_cell, cell_count, flags, true);
}

Image LoadImageFromMemory(const std::vector<std::uint8_t>& bytes, int flags) {
  return Register(MakeImage(bytes, 0, 0, 0, 1, flags, false));
}

Image LoadImageStripFromMemory(const std::vector<std::uint8_t>& bytes, int cell_w, int cell_h,
                               int first_cell, int cell_count, int flags) {
  return Register(MakeImage(bytes, cell_w, cell_h, first_cell, cell_count, flags, true));
}

void FreeImage(Image img) {
  if (!img || !g_platform.images.count(img)) return;
  g_platform.images.erase(img);
  if (g_platform.locked == img) g_platform.locked = nullptr;
  if (img->texture) SDL_DestroyTexture(img->texture);
  delete img;
}

void DestroyAllTextures() {
  for (ImageData* img : g_platform.images) {
    if (img->texture) SDL_DestroyTexture(img->texture);
    img->texture = nullptr;
  }
}

void RecreateAllTextures() {
  DestroyAllTextures();
  for (ImageData* img : g_platform.images) TextureOf(img);
}

// The texture is made the first time the picture is drawn on this renderer,
// and again after the renderer lost it.
SDL_Texture* TextureOf(ImageData* img) {
  if (img->texture) return img->texture;
  SDL_Renderer* r = ActiveRenderer();
  if (!r) return nullptr;
  if (img->argb.empty() && !RestorePixels(img)) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     img->texture_w, img->texture_h);
  if (!t) return nullptr;
  if (HasGutters(img)) {
    const std::vector<std::uint32_t> pixels = GutteredPixels(img);
    SDL_UpdateTexture(t, nullptr, pixels.data(), img->texture_w * 4);
  } else {
    SDL_UpdateTexture(t, nullptr, img->argb.data(), img->sheet_w * 4);
  }
  SDL_SetTextureScaleMode(t, img->filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  img->texture = t;
  // The texture holds the picture now. Only a picture whose pixels the game
  // reads back keeps a copy of its own; the others decode their kept PNG
  // bytes again should the texture ever have to be made anew.
  if (!img->read_back) {
    img->argb.clear();
    img->argb.shrink_to_fit();
  }
  return t;
}

void CentreImageHandle(Image img) {
  if (!img) return;
  img->handle_x = img->cell_w / 2.0f;
  img->handle_y = img->cell_h / 2.0f;
}

void SetImageHandle(Image img, float x, float y) {
  if (!img) return;
  img->handle_x = x;
  img->handle_y = y;
}

int ImageWidth(Image img) { return img ? img->cell_w : 0; }
int ImageHeight(Image img) { return img ? img->cell_h : 0; }
int ImageFrames(Image img) { return img ? static_cast<int>(img->cells.size()) : 0; }

bool LockImage(Image img, int frame) {
  if (!img || frame < 0 || frame >= static_cast<int>(img->cells.size())) {
    g_platform.locked = nullptr;
    return false;
  }
  // From the first read on the picture keeps its pixels.
  img->read_back = true;
  if (img->argb.empty() && !RestorePixels(img)) {
    g_platform.locked = nullptr;
    return false;
  }
  g_platform.locked = img;
  g_platform.locked_frame = frame;
  return true;
}

std::uint32_t ReadPixel(int x, int y) {
  ImageData* img = g_platform.locked;
  if (!img) return 0;
  const SDL_Rect& c = img->cells[g_platform.locked_frame];
  if (x < 0 || y < 0 || x >= c.w || y >= c.h) return 0;
  return img->argb[static_cast<std::size_t>(c.y + y) * img->sheet_w + (c.x + x)];
}

void UnlockImage(Image img) {
  if (g_platform.locked == img) g_platform.locked = nullptr;
}
