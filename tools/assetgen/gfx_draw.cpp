// gfx_draw.cpp - shared drawing kit of the picture generators.
#include "gfx_draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace gfx {

// The state moves on by a fixed odd step, and the shifts and multiplies scramble a copy of it, so
// the sequence depends on the seed alone. Unsigned overflow wraps, which the mixing relies on.
// Adding or removing one draw shifts every later value from the same Rng and so changes the rest
// of the picture.
std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, the precision of a double, and divides by 2^53, so the largest result
// stays just below 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

// Needs hi >= lo, since hi = lo - 1 would divide by zero. Int(3, 5) has a span of 3, so the
// remainder 0..2 gives 3..5.
int Rng::Int(int lo, int hi) {
  return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
}

Rgb Hex(std::uint32_t hex) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that run past the two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb MixHex(std::uint32_t a, std::uint32_t b, double t) { return Mix(Hex(a), Hex(b), t); }

void SetHex(cairo_t* cr, std::uint32_t hex, double alpha) { SetRgb(cr, Hex(hex), alpha); }

void SetRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void AddStop(cairo_pattern_t* p, double at, std::uint32_t hex, double alpha) {
  Rgb c = Hex(hex);
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// The class declares surface_ before cr_, and members are built in that order, so the context
// finds its surface ready.
Canvas::Canvas(int w, int h)
    : w_(w),
      h_(h),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so that opposite corners never overlap: a 24 x 46 box
  // asked for 30 gets 12.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo would draw a line from the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path keeps its stretched shape, but the scale is undone here so that a later stroke has an
  // even width.
  cairo_restore(cr);
}

void FillOutlined(cairo_t* cr, std::uint32_t fill, double outline) {
  SetHex(cr, fill);
  // Keeps the path for the stroke, whose inner half then covers the edge of the fill.
  cairo_fill_preserve(cr);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, outline);
  cairo_stroke(cr);
}

void FillOutlinedPattern(cairo_t* cr, cairo_pattern_t* fill, double outline) {
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, outline);
  cairo_stroke(cr);
}

// Fades in two slopes: alpha 0.4 falls to 0.18 at 40% of the radius, then to 0 at the rim. The
// call replaces the current source, so set a colour again before drawing on. Start with an empty
// path, because the arc joins whatever is already there and is filled with it.
void Glow(cairo_t* cr, double cx, double cy, double r, std::uint32_t hex, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(p, 0, hex, alpha);
  AddStop(p, 0.4, hex, alpha * 0.45);
  AddStop(p, 1, hex, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Draws one upright arm and turns the axes 60 degrees before the next. The arms form a single path
// stroked once, so a translucent source does not build up where they meet.
void Snowflake(cairo_t* cr, double cx, double cy, double r, double width) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -r);
    // two small barbs on each arm
    cairo_move_to(cr, 0, -r * 0.55);
    cairo_line_to(cr, -r * 0.28, -r * 0.78);
    cairo_move_to(cr, 0, -r * 0.55);
    cairo_line_to(cr, r * 0.28, -r * 0.78);
    cairo_rotate(cr, M_PI / 3);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {

// The rounded face, loaded once from Debian's Comfortaa package.
cairo_font_face_t* TitleFace() {
  // The initialiser runs on the first call only. The FreeType handles stay open afterwards because
  // the cairo face goes on using them.
  static cairo_font_face_t* face = [] {
    FT_Library lib = nullptr;
    FT_Face ft = nullptr;
    const char* candidates[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    if (FT_Init_FreeType(&lib) == 0) {
      for (const char* c : candidates) {
        if (FT_New_Face(lib, c, 0, &ft) == 0) break;
        ft = nullptr;
      }
    }
    if (!ft) {
      std::fprintf(stderr, "assetgen: no font for the pictures (install fonts-comfortaa)\n");
      return cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    return cairo_ft_font_face_create_for_ft_face(ft, 0);
  }();
  return face;
}

// With hinting off, outlines and advances scale evenly with the size. Measuring and drawing both
// come through here, so their widths agree.
void UseTitleFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, TitleFace());
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

}  // namespace

namespace {
// Set by every glyph laid out, cleared by the next picture written, which
// is counted as holding them: text drawn on a scratch surface counts for the
// picture it ends up in, never for none.
bool glyphs_pending = false;
std::vector<std::string> pictures_with_glyphs;
}  // namespace

// This is a reference to the live list, which grows with later WritePng calls; copy it to keep a
// snapshot.
const std::vector<std::string>& PicturesWithGlyphs() { return pictures_with_glyphs; }

// Only adds to the path, so the caller must still fill or stroke it.
void TextPath(cairo_t* cr, const std::string& text, double size, double x, double y) {
  glyphs_pending = true;
  UseTitleFont(cr, size);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
}

// Gives the advance, not the ink width, so trailing spaces count. Measuring alone does not mark a
// picture as holding glyphs.
double TextWidth(cairo_t* cr, const std::string& text, double size) {
  UseTitleFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void TextPathCentred(cairo_t* cr, const std::string& text, double size, double x, double y) {
  TextPath(cr, text, size, x - TextWidth(cr, text, size) / 2, y);
}

namespace {

// Straight (not premultiplied) RGBA of one pixel of an ARGB32 surface.
void Unpremultiply(std::uint32_t argb, std::uint8_t out[4]) {
  unsigned a = argb >> 24;
  unsigned r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
  if (a == 0) {
    // At zero alpha there is no colour to recover, and the divisions below would divide by zero.
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives 16384 / 128 = 128.
  out[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
  out[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
  out[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
  out[3] = static_cast<std::uint8_t>(a);
}

// Rows are packed without padding. channels must match color_type, because WriteRows steps by the
// one while libpng reads by the other.
struct PngOut {
  int w = 0, h = 0;
  int color_type = PNG_COLOR_TYPE_RGBA;
  int channels = 4;
  std::vector<std::uint8_t> rows;  // w * channels per row
};

bool WriteRows(const PngOut& o, const std::string& path) {
  std::error_code ec;  // a folder that cannot be made shows as the open failing
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in any call below ends in
  // this clean-up. Keep objects with destructors out of the code below, as the jump would skip
  // them.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, o.w, o.h, 8, o.color_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::size_t stride = static_cast<std::size_t>(o.w) * o.channels;
  for (int y = 0; y < o.h; ++y)
    png_write_row(png, const_cast<png_bytep>(o.rows.data() + stride * y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may only reach the disk here, so a failed close counts as a failed write.
  return std::fclose(f) == 0;
}

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::string& path, PngKind kind) {
  if (glyphs_pending) pictures_with_glyphs.push_back(path);
  glyphs_pending = false;
  // Cairo must finish pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  PngOut o;
  o.w = cairo_image_surface_get_width(surface);
  o.h = cairo_image_surface_get_height(surface);
  // Cairo may pad its rows, so the source is stepped by this stride while rgba is packed tightly.
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(o.w) * o.h * 4);
  for (int y = 0; y < o.h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(stride) * y);
    for (int x = 0; x < o.w; ++x)
      Unpremultiply(row[x], &rgba[(static_cast<std::size_t>(y) * o.w + x) * 4]);
  }
  if (kind == PngKind::kRgbKeyed) {
    // Pixels mostly see-through become the colour key; the rest are made
    // opaque over the sprite outline colour, so edges show no pink fringe.
    o.color_type = PNG_COLOR_TYPE_RGB;
    o.channels = 3;
    o.rows.resize(static_cast<std::size_t>(o.w) * o.h * 3);
    Rgb dark = Hex(pal::kOutline);
    for (std::size_t i = 0; i < static_cast<std::size_t>(o.w) * o.h; ++i) {
      const std::uint8_t* p = &rgba[i * 4];
      std::uint8_t* q = &o.rows[i * 3];
      // The cut is hard: alpha 127 becomes the key, 128 stays as an opaque pixel.
      if (p[3] < 128) {
        q[0] = 255, q[1] = 0, q[2] = 255;
        continue;
      }
      double a = p[3] / 255.0;
      // White at alpha 128 over the outline's red of 26 gives 128 + 12.9, stored as 141.
      q[0] = static_cast<std::uint8_t>(std::lround(p[0] * a + dark.r * 255 * (1 - a)));
      q[1] = static_cast<std::uint8_t>(std::lround(p[1] * a + dark.g * 255 * (1 - a)));
      q[2] = static_cast<std::uint8_t>(std::lround(p[2] * a + dark.b * 255 * (1 - a)));
      if (q[0] == 255 && q[1] == 0 && q[2] == 255) q[1] = 1;  // never the key by chance
    }
    return WriteRows(o, path);
  }
  // Nothing is blended here: a translucent pixel would be stored with its full straight colour, so
  // this kind needs an opaque canvas.
  if (kind == PngKind::kRgb) {
    o.color_type = PNG_COLOR_TYPE_RGB;
    o.channels = 3;
    o.rows.resize(static_cast<std::size_t>(o.w) * o.h * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(o.w) * o.h; ++i)
      for (int k = 0; k < 3; ++k) o.rows[i * 3 + k] = rgba[i * 4 + k];
    return WriteRows(o, path);
  }
  // The defaults of PngOut already describe RGBA, so the pixels move over unchanged.
  o.rows = std::move(rgba);
  return WriteRows(o, path);
}

bool WritePng(const Canvas& canvas, const std::string& path, PngKind kind) {
  return WritePng(canvas.surface(), path, kind);
}

// An absolute folder or file would replace the parts before it, so pass relative ones.
std::string Out(const std::string& res, const std::string& folder, const std::string& file) {
  return (std::filesystem::path(res) / folder / file).string();
}

}  // namespace gfx
