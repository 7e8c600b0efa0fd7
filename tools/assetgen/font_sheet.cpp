// font_sheet.cpp - draws the font sheets from Comfortaa Bold with FreeType:
// white glyphs with a dark outline and a soft drop shadow, on a common
// baseline, one glyph per cell, so that the game can tint them by colour.
#include "font_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace fontgen {
namespace {

// Glyphs are drawn at four times the cell resolution and boxed down, which
// gives the outline a smooth edge without a stroker.
constexpr int kSuper = 4;
constexpr double kOutlineColour[3] = {0x1a, 0x24, 0x38};
constexpr double kShadowColour[3] = {0x0b, 0x10, 0x1c};
// Ink is what the game counts when it measures a glyph: alpha above 128.
constexpr double kInkAlpha = 128.0 / 255.0;

struct Layout {
  int outline;  // outline width in cell pixels
  int shadow;   // shadow offset to the lower right, cell pixels
  int margin;   // empty columns left of the ink
  int top_pad;  // empty rows above the tallest glyph
};

Layout LayoutFor(int cell) {
  if (cell >= 48) return {3, 3, 3, 1};
  return {2, 2, 2, 1};
}

// Squared Euclidean distance transform of one line (Felzenszwalb and
// Huttenlocher): f holds 0 at sites and a large value elsewhere.
void Edt1D(const std::vector<double>& f, std::vector<double>& d) {
  const int n = static_cast<int>(f.size());
  std::vector<int> v(n);
  std::vector<double> z(n + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<double>::infinity();
  z[1] = std::numeric_limits<double>::infinity();
  for (int q = 1; q < n; ++q) {
    double s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
    while (s <= z[k]) {
      --k;
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<double>::infinity();
  }
  k = 0;
  d.assign(n, 0.0);
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

// Squared distance of every pixel of a w x h mask to the nearest set pixel.
std::vector<double> SquaredDistance(const std::vector<std::uint8_t>& mask, int w, int h) {
  const double far = 1e12;
  std::vector<double> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = mask[i] ? 0.0 : far;
  std::vector<double> line, out;
  for (int x = 0; x < w; ++x) {
    line.resize(h);
    for (int y = 0; y < h; ++y) line[y] = grid[static_cast<size_t>(y) * w + x];
    Edt1D(line, out);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = out[y];
  }
  for (int y = 0; y < h; ++y) {
    line.assign(grid.begin() + static_cast<long>(y) * w,
                grid.begin() + static_cast<long>(y + 1) * w);
    Edt1D(line, out);
    std::copy(out.begin(), out.end(), grid.begin() + static_cast<long>(y) * w);
  }
  return grid;
}

// Box-blurs a cell-sized plane with a 3 x 3 kernel.
std::vector<double> Blur3(const std::vector<double>& in, int n) {
  std::vector<double> out(in.size(), 0.0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double sum = 0.0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx >= 0 && sy >= 0 && sx < n && sy < n) sum += in[static_cast<size_t>(sy) * n + sx];
        }
      out[static_cast<size_t>(y) * n + x] = sum / 9.0;
    }
  return out;
}

// Loads and renders one glyph, its strokes thickened a little: Comfortaa's
// thin strokes would otherwise vanish under the outline in small print.
bool LoadGlyph(FT_Face face, int code, int px) {
  if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return false;
  FT_Outline_Embolden(&face->glyph->outline, px * 64 / 40);
  return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

struct FaceMetrics {
  int max_top = 0, max_bottom = 0, max_width = 0;  // super-sampled pixels
};

bool Measure(FT_Face face, int px, FaceMetrics& m) {
  if (FT_Set_Pixel_Sizes(face, 0, px)) return false;
  m = {};
  for (int c = 33; c <= 126; ++c) {
    if (!LoadGlyph(face, c, px)) return false;
    const FT_GlyphSlot g = face->glyph;
    m.max_top = std::max(m.max_top, g->bitmap_top);
    m.max_bottom = std::max(m.max_bottom, static_cast<int>(g->bitmap.rows) - g->bitmap_top);
    m.max_width = std::max(m.max_width, static_cast<int>(g->bitmap.width));
  }
  return true;
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

bool Fits(const FaceMetrics& m, const Layout& l, int cell) {
  // One spare column and row on the far side keep the shadow's blur inside.
  int tall =
      l.top_pad + l.outline + CeilDiv(m.max_top + m.max_bottom, kSuper) + l.outline + l.shadow + 1;
  int wide = l.margin + l.outline + CeilDiv(m.max_width, kSuper) + l.outline + l.shadow + 1;
  return tall <= cell && wide <= cell;
}

}  // namespace

std::string FacePath() { return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"; }

bool RenderFontSheet(int cell, FontSheet& out) {
  // The library and the face are released on every way out.
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return false;
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> lib_guard(lib, FT_Done_FreeType);
  FT_Face face;
  if (FT_New_Face(lib, FacePath().c_str(), 0, &face)) {
    std::fprintf(stderr, "fonts: cannot open %s\n", FacePath().c_str());
    return false;
  }
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face_guard(face, FT_Done_Face);
  const Layout l = LayoutFor(cell);

  // The largest size at which every glyph, its outline and its shadow fit.
  FaceMetrics m;
  int px = cell * kSuper;
  for (; px > kSuper * 4; --px) {
    if (!Measure(face, px, m)) px = 0;
    if (px == 0 || Fits(m, l, cell)) break;
  }
  if (px <= kSuper * 4) return false;
  FT_Set_Pixel_Sizes(face, 0, px);

  out.cell = cell;
  out.size = cell * 10;
  out.rgba.assign(static_cast<size_t>(out.size) * out.size * 4, 0);

  const int hs = cell * kSuper;  // super-sampled cell
  const int baseline = (l.top_pad + l.outline) * kSuper + m.max_top;
  const int ink_x = (l.margin + l.outline) * kSuper;
  const double radius = l.outline * kSuper;
  const size_t cell_px = static_cast<size_t>(cell) * cell;

  for (int g = 0; g < 95; ++g) {
    const int code = 32 + g;
    if (code == 32) continue;  // the space stays empty; the game gives it a fixed box
    if (!LoadGlyph(face, code, px)) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;

    // Coverage of the glyph on the super-sampled cell.
    std::vector<double> cover(static_cast<size_t>(hs) * hs, 0.0);
    std::vector<std::uint8_t> solid(cover.size(), 0);
    const int oy = baseline - slot->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned c = 0; c < bm.width; ++c) {
        int x = ink_x + static_cast<int>(c), y = oy + static_cast<int>(r);
        if (x < 0 || y < 0 || x >= hs || y >= hs) return false;
        double v = bm.buffer[r * bm.pitch + c] / 255.0;
        cover[static_cast<size_t>(y) * hs + x] = v;
        solid[static_cast<size_t>(y) * hs + x] = v >= 0.5;
      }
    // The outline is every point within `radius` of the glyph's body.
    std::vector<double> dist2 = SquaredDistance(solid, hs, hs);

    // Box the super-samples down to fill and outline coverage per pixel.
    std::vector<double> fill(cell_px, 0.0), line(cell_px, 0.0);
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        double f = 0.0, o = 0.0;
        for (int sy = 0; sy < kSuper; ++sy)
          for (int sx = 0; sx < kSuper; ++sx) {
            size_t i = static_cast<size_t>(y * kSuper + sy) * hs + (x * kSuper + sx);
            f += cover[i];
            o += std::sqrt(dist2[i]) <= radius ? 1.0 : cover[i];
          }
        fill[static_cast<size_t>(y) * cell + x] = f / (kSuper * kSuper);
        line[static_cast<size_t>(y) * cell + x] = std::max(f, o) / (kSuper * kSuper);
      }

    // The shadow is the outlined shape moved down and right, softened.
    std::vector<double> shadow(cell_px, 0.0);
    for (int y = l.shadow; y < cell; ++y)
      for (int x = l.shadow; x < cell; ++x)
        shadow[static_cast<size_t>(y) * cell + x] =
            line[static_cast<size_t>(y - l.shadow) * cell + (x - l.shadow)];
    shadow = Blur3(Blur3(shadow, cell), cell);

    const int cx = (g % 10) * cell, cy = (g / 10) * cell;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const size_t i = static_cast<size_t>(y) * cell + x;
        const double f = fill[i], o = line[i];
        const double s = 0.5 * shadow[i];
        // Shadow, then outline over it, then the white body on top.
        double a = s, rgb[3];
        for (int k = 0; k < 3; ++k) rgb[k] = kShadowColour[k] * s;  // premultiplied
        for (int k = 0; k < 3; ++k) rgb[k] = kOutlineColour[k] * o + rgb[k] * (1.0 - o);
        a = o + a * (1.0 - o);
        for (int k = 0; k < 3; ++k) rgb[k] = 255.0 * f + rgb[k] * (1.0 - f);
        a = f + a * (1.0 - f);
        // Outside the outlined glyph only the shadow shows; it must never
        // read as ink, or the game would widen the glyph's box.
        if (o <= kInkAlpha && a > kInkAlpha) {
          for (int k = 0; k < 3; ++k) rgb[k] *= kInkAlpha / a;
          a = kInkAlpha;
        }
        std::uint8_t* p = &out.rgba[(static_cast<size_t>(cy + y) * out.size + (cx + x)) * 4];
        const int alpha = static_cast<int>(std::lround(a * 255.0));
        for (int k = 0; k < 3; ++k) {
          double v = a > 0.0 ? rgb[k] / a : 0.0;
          p[k] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
        }
        p[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
        if (p[3] == 0) p[0] = p[1] = p[2] = 0;
      }
  }
  return true;
}

GlyphBoxes MeasureGlyphs(const FontSheet& sheet) {
  GlyphBoxes b;
  const int cw = sheet.cell;
  for (int g = 0; g < 95; ++g) {
    const int cx = (g % 10) * cw, cy = (g / 10) * cw;
    int left = cw - 1, right = 0;
    for (int y = 0; y < cw; ++y) {
      const std::uint8_t* row = &sheet.rgba[(static_cast<size_t>(cy + y) * sheet.size + cx) * 4];
      for (int x = 0; x < cw; ++x)
        if (row[x * 4 + 3] > 128) {
          left = std::min(left, x);
          break;
        }
      for (int x = cw - 1; x >= 0; --x)
        if (row[x * 4 + 3] > 128) {
          right = std::max(right, x);
          break;
        }
    }
    if (right == 0) right = cw - cw / 3;
    if (left == cw - 1) left = cw / 3;
    b.left[g] = left;
    b.right[g] = right;
  }
  return b;
}

int TextWidth(const GlyphBoxes& boxes, const std::string& text) {
  int w = 0;
  for (unsigned char ch : text) {
    if (ch < 32 || ch > 126) continue;
    w += boxes.right[ch - 32] - boxes.left[ch - 32];
  }
  return w;
}

bool WriteRgbaPng(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(fp) == 0;
}

}  // namespace fontgen
