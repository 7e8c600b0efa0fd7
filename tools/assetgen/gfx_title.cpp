// gfx_title.cpp - the title screen's pictures: the two-screen background
// (the sky with the aurora above, the village square below), the string of
// lights on the square's fir, the flickering lamp and the game's logo.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx_draw.h"
#include "gfx_scenery.h"
#include "registry.h"

namespace gfx {
namespace {

// Where the title screen draws the lights and the lamp over the background.
constexpr double kLightsX = 147, kLightsY = 1162, kLightsW = 572, kLightsH = 165;
constexpr double kLampX = 822, kLampY = 1175, kLampW = 31, kLampH = 32;
// The square's big fir stands at the left, clear of every menu row and
// instruction line; the string of lights is wound round it in swags, so the
// middle of the square, where the texts go, stays calm. Screen coordinates
// of the lower screen (the background is drawn 768 higher up).
constexpr double kFirX = 196, kFirTop = 300, kFirBase = 628;
// Half the fir's width at screen height y.
double FirHalfWidth(double y) { return 8 + 0.2 * (y - kFirTop); }
// Swags of the garland: each runs down from the fir's left edge at y to its
// right edge a little lower, sagging in between.
constexpr double kSwagY[] = {404, 436, 468, 500, 532};
constexpr double kSwagDrop = 18, kSwagSag = 7;

struct Bulb {
  double x, y;  // in the lights' own coordinates
  std::uint32_t colour;
};

// A point of swag s at t (0 left end, 1 right end), in screen coordinates.
std::array<double, 2> SwagPoint(int s, double t) {
  double y0 = kSwagY[s];
  double hw0 = FirHalfWidth(y0) * 0.92, hw1 = FirHalfWidth(y0 + kSwagDrop) * 0.92;
  double x = (kFirX - hw0) + ((kFirX + hw1) - (kFirX - hw0)) * t;
  double y = y0 + kSwagDrop * t + kSwagSag * 4 * t * (1 - t);
  return {x, y};
}

std::vector<Bulb> Bulbs() {
  static const std::uint32_t colours[] = {0xff5a5a, 0xffd040, 0x6ee07a, 0x6ab0ff, 0xffa040};
  std::vector<Bulb> b;
  int k = 0;
  for (int s = 0; s < 5; ++s) {
    const int n = 4 + s / 2;
    for (int i = 0; i < n; ++i) {
      std::array<double, 2> p = SwagPoint(s, (i + 0.5) / n);
      b.push_back({p[0] - kLightsX, p[1] - (kLightsY - 768) - 4, colours[k++ % 5]});
    }
  }
  return b;
}

void Wire(cairo_t* cr) {
  SetHex(cr, 0x1a2438);
  cairo_set_line_width(cr, 1.6);
  for (int s = 0; s < 5; ++s) {
    for (int i = 0; i <= 16; ++i) {
      std::array<double, 2> p = SwagPoint(s, i / 16.0);
      double x = p[0] - kLightsX, y = p[1] - (kLightsY - 768) - 5;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
}

bool TitleLights(const std::string& res) {
  Canvas c(static_cast<int>(kLightsW * 2), static_cast<int>(kLightsH));
  cairo_t* cr = c.cr();
  std::vector<Bulb> bulbs = Bulbs();
  for (int f = 0; f < 2; ++f) {
    cairo_save(cr);
    cairo_translate(cr, f * kLightsW, 0);
    cairo_rectangle(cr, 0, 0, kLightsW, kLightsH);
    cairo_clip(cr);
    Wire(cr);
    for (std::size_t i = 0; i < bulbs.size(); ++i) {
      const Bulb& b = bulbs[i];
      bool lit = (i % 2) == static_cast<std::size_t>(f);
      if (lit) Glow(cr, b.x, b.y + 5, 11, b.colour, 0.55);
      // socket
      cairo_rectangle(cr, b.x - 2, b.y - 1, 4, 3);
      SetHex(cr, 0x2e3648);
      cairo_fill(cr);
      // bulb, bright when lit, a dim glass when not
      Ellipse(cr, b.x, b.y + 5, 3.4, 4.6);
      Rgb col = lit ? Hex(b.colour) : MixHex(b.colour, 0x1a2438, 0.6);
      cairo_pattern_t* g = cairo_pattern_create_radial(b.x - 1.2, b.y + 3.5, 0.4, b.x, b.y + 5, 5);
      Rgb hi = Mix(col, Hex(0xffffff), lit ? 0.7 : 0.25);
      cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
      cairo_pattern_add_color_stop_rgb(g, 1, col.r, col.g, col.b);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      SetHex(cr, pal::kOutline, 0.9);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  return WritePng(c, Out(res, "gfx", "titlelights.png"));
}

// The lamp's lantern: five pictures of a flame breathing in and out.
void Lantern(cairo_t* cr, double flame) {
  Glow(cr, 15.5, 17, 15, pal::kLamp, 0.25 + 0.35 * flame);
  // roof
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 9);
  cairo_line_to(cr, 15.5, 2);
  cairo_line_to(cr, 25, 9);
  cairo_close_path(cr);
  FillOutlined(cr, 0x2e3648, 1.2);
  Ellipse(cr, 15.5, 3.5, 6, 1.6);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  // glass
  cairo_new_path(cr);
  cairo_move_to(cr, 9, 9);
  cairo_line_to(cr, 22, 9);
  cairo_line_to(cr, 20.5, 26);
  cairo_line_to(cr, 10.5, 26);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(15.5, 18, 1, 15.5, 18, 10);
  Rgb core = MixHex(0xffb347, 0xfff6d8, flame);
  cairo_pattern_add_color_stop_rgb(g, 0, core.r, core.g, core.b);
  AddStop(g, 1, 0xd08030);
  FillOutlinedPattern(cr, g, 1.3);
  cairo_pattern_destroy(g);
  // flame
  double fh = 4 + 3 * flame;
  cairo_move_to(cr, 15.5, 21 - fh);
  cairo_curve_to(cr, 18.5, 18, 18, 22, 15.5, 22.5);
  cairo_curve_to(cr, 13, 22, 12.5, 18, 15.5, 21 - fh);
  SetHex(cr, 0xffffff, 0.6 + 0.4 * flame);
  cairo_fill(cr);
  SetHex(cr, 0x2e3648);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 15.5, 9);
  cairo_line_to(cr, 15.5, 13);
  cairo_stroke(cr);
  // base
  RoundRect(cr, 8, 26, 15, 4, 1.2);
  FillOutlined(cr, 0x2e3648, 1.2);
}

bool TitleLamp(const std::string& res) {
  Canvas c(static_cast<int>(kLampW * 5), static_cast<int>(kLampH));
  const double flames[5] = {1.0, 0.75, 0.45, 0.8, 0.6};
  for (int f = 0; f < 5; ++f) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, f * kLampW, 0);
    cairo_rectangle(cr, 0, 0, kLampW, kLampH);
    cairo_clip(cr);
    Lantern(cr, flames[f]);
    cairo_restore(cr);
  }
  return WritePng(c, Out(res, "gfx", "titlelight2.png"));
}

// The square's fir, in background coordinates: five tiers with scalloped
// hems, light on the left, a gold star on top. The garland's pictures are
// drawn over it.
void FestiveFir(cairo_t* cr) {
  const double oy = 768;
  cairo_rectangle(cr, kFirX - 7, oy + kFirBase - 22, 14, 24);
  SetHex(cr, 0x3a2a22);
  cairo_fill(cr);
  const int tiers = 5;
  for (int t = 0; t < tiers; ++t) {
    double top = kFirTop + t * (kFirBase - 20 - kFirTop) / tiers - (t ? 14 : 0);
    double bot = kFirTop + (t + 1) * (kFirBase - 20 - kFirTop) / tiers;
    double hw = FirHalfWidth(bot);
    cairo_new_path(cr);
    cairo_move_to(cr, kFirX, oy + top);
    cairo_curve_to(cr, kFirX + hw * 0.35, oy + top + (bot - top) * 0.4, kFirX + hw * 0.8,
                   oy + bot - 6, kFirX + hw, oy + bot);
    // scalloped hem
    for (int k = 1; k <= 4; ++k) {
      double x = kFirX + hw - 2 * hw * k / 4.0;
      cairo_curve_to(cr, x + hw * 0.3, oy + bot - 5, x + hw * 0.2, oy + bot - 5, x, oy + bot);
    }
    cairo_curve_to(cr, kFirX - hw * 0.8, oy + bot - 6, kFirX - hw * 0.35,
                   oy + top + (bot - top) * 0.4, kFirX, oy + top);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(kFirX - hw, 0, kFirX + hw, 0);
    AddStop(g, 0, 0x24523f);
    AddStop(g, 0.5, 0x1c3f31);
    AddStop(g, 1, 0x132c24);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // a little snow along the hem
    cairo_move_to(cr, kFirX - hw * 0.9, oy + bot - 2);
    cairo_curve_to(cr, kFirX - hw * 0.3, oy + bot - 7, kFirX + hw * 0.2, oy + bot - 7,
                   kFirX + hw * 0.6, oy + bot - 3);
    SetHex(cr, 0x9fb1cf, 0.5);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  // the star
  const double sx = kFirX, sy = oy + kFirTop - 6;
  Glow(cr, sx, sy, 26, pal::kWindow, 0.35);
  cairo_new_path(cr);
  for (int k = 0; k < 10; ++k) {
    double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 4.2 : 10;
    if (k == 0)
      cairo_move_to(cr, sx + r * std::cos(a), sy + r * std::sin(a));
    else
      cairo_line_to(cr, sx + r * std::cos(a), sy + r * std::sin(a));
  }
  cairo_close_path(cr);
  FillOutlined(cr, pal::kWindow, 1.2);
}

// The village sign at the square's right edge: a post with two boards.
void Signpost(cairo_t* cr) {
  const double x = 886, oy = 768;
  cairo_rectangle(cr, x - 4, oy + 560, 8, 98);
  SetHex(cr, 0x4a2f20);
  cairo_fill(cr);
  for (int k = 0; k < 2; ++k) {
    double y = oy + 570 + k * 30, d = k ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, x - d * 26, y);
    cairo_line_to(cr, x + d * 26, y);
    cairo_line_to(cr, x + d * 36, y + 10);
    cairo_line_to(cr, x + d * 26, y + 20);
    cairo_line_to(cr, x - d * 26, y + 20);
    cairo_close_path(cr);
    SetHex(cr, 0x6a4630);
    cairo_fill(cr);
    RoundRect(cr, x - 27, y - 3, 54, 4, 2);
    SetHex(cr, 0xaebcd6);
    cairo_fill(cr);
  }
  Ellipse(cr, x, oy + 658, 20, 5);
  SetHex(cr, 0x6f83a8);
  cairo_fill(cr);
}

void LampPost(cairo_t* cr) {
  double cx = kLampX + kLampW / 2;
  Glow(cr, cx, kLampY + 17, 40, pal::kLamp, 0.2);
  cairo_rectangle(cr, cx - 3, kLampY + 30, 6, 1460 - kLampY - 30);
  SetHex(cr, 0x222a3a);
  cairo_fill(cr);
  RoundRect(cr, cx - 9, 1450, 18, 12, 3);
  cairo_fill(cr);
  // a housing under the lamp's own pictures
  RoundRect(cr, kLampX + 8, kLampY + 8, 15, 20, 2);
  SetHex(cr, 0xd08030);
  cairo_fill(cr);
}

// Dusk skies are long, slow gradients: in 8 bits they show rings. A noise
// of at most one step per channel breaks the rings up without being seen.
void Dither(const Canvas& c, Rng& rng) {
  cairo_surface_flush(c.surface());
  unsigned char* data = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());
  for (int y = 0; y < c.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < c.width(); ++x) {
      const std::uint64_t n = rng.Next();
      std::uint32_t p = row[x], out = p & 0xFF000000u;
      for (int k = 0; k < 3; ++k) {
        int v = static_cast<int>(p >> (8 * k) & 255) + static_cast<int>((n >> (2 * k)) & 1) -
                static_cast<int>((n >> (2 * k + 1)) & 1);
        out |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << (8 * k);
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(c.surface());
}

// The lower screen is where the menus, the option rows and the instruction
// pages are printed, from about x 250 to 900 and y 100 to 600, and the
// copyright line at the bottom middle. Everything there is kept dark and of
// little contrast (dusk sky, far hills in shade, dark firs, snow in blue
// shadow); the bright things (the lit fir, the cabins, the lamp, the sign)
// stand at the sides.
bool TitleBackground(const std::string& res) {
  const double w = 1024, h = 1536;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = c.cr();
  Rng rng(77);
  Gradient(cr, 0, 0, w, h,
           {{0, 0x040b1a},
            {0.25, 0x0b1f3a},
            {0.5, 0x13294a},
            {0.72, 0x1a3358},
            {0.86, 0x213c64},
            {1, 0x213c64}});
  Stars(cr, rng, 0, 0, w, 900, 460, 0.9);
  Stars(cr, rng, 0, 900, w, 250, 40, 0.35);
  Aurora(cr, rng, w, 430, 340, 0.55);
  Aurora(cr, rng, w, 620, 220, 0.35);
  Moon(cr, 900, 96, 36, 0.95);  // clear of the demo banner on the last screen
  // the far hills in the shade of dusk, hardly lighter than the sky
  Peaks(cr, rng, w, 1270, 120, 5, h, 0x1f3860, 0x1a3054, 0.12);
  Ridge(cr, rng, w, 1330, 36, h, 0x182c4e, 0x152846, 0.08);
  for (int i = 0; i < 26; ++i)
    Fir(cr, rng.Range(0, w), 1372 + rng.Range(-6, 6), rng.Range(50, 90), 0x122440, 0x6f82a6, 0.18);
  // cabins at the sides only
  Cabin(cr, -40, 1418, 150, 100, 0x5a4458, 0xb9c6de, 0.95);
  Cabin(cr, 930, 1424, 120, 88, 0x4e4866, 0xb9c6de, 0.95);
  // snow of the square in the blue shade of evening, a little lighter only
  // toward the edges where the lamp and the cabins light it
  SnowField(cr, rng, w, 1415, h, 0x3c5683, 0x2c4470);
  for (double x : {80.0, 944.0}) {
    Ellipse(cr, x, 1500, 190, 46);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, 1500, 10, x, 1500, 190);
    AddStop(g, 0, 0x6f86b0, 0.55);
    AddStop(g, 1, 0x6f86b0, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // a soft shade over the middle, where the texts stand
  cairo_save(cr);
  cairo_translate(cr, 560, 768 + 360);
  cairo_scale(cr, 1.9, 1.25);
  cairo_pattern_t* shade = cairo_pattern_create_radial(0, 0, 40, 0, 0, 260);
  AddStop(shade, 0, 0x0b1f3a, 0.4);
  AddStop(shade, 1, 0x0b1f3a, 0);
  cairo_set_source(cr, shade);
  cairo_arc(cr, 0, 0, 260, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  FestiveFir(cr);
  Signpost(cr);
  LampPost(cr);
  Dither(c, rng);
  return WritePng(c, Out(res, "gfx", "titleback_y.png"), PngKind::kRgb);
}

// The logo: "FROSTWICK" in chubby icy letters set close together, capped
// with snow and hung with icicles.
struct LogoLayout {
  double size, base, fat;
  std::vector<double> pens;  // left end of each letter's baseline
};

LogoLayout LayoutLogo(cairo_t* cr, const std::string& word, double width) {
  auto measure = [&](double size, std::vector<double>* pens) {
    double pen = 0, fat = size * 0.07, tighten = size * 0.025;
    for (char ch : word) {
      char s[2] = {ch, 0};
      TextPath(cr, s, size, 0, 0);
      cairo_new_path(cr);
      cairo_text_extents_t e;
      cairo_text_extents(cr, s, &e);
      if (pens) pens->push_back(pen);
      pen += e.x_advance - tighten;
    }
    return pen + tighten + fat + 10;  // the last letter's overhang and the outline
  };
  LogoLayout l;
  l.size = 100 * width / measure(100, nullptr);
  l.fat = l.size * 0.07;
  measure(l.size, &l.pens);
  return l;
}

void LogoPath(cairo_t* cr, const std::string& word, const LogoLayout& l, double x0) {
  cairo_new_path(cr);
  for (std::size_t i = 0; i < word.size(); ++i) {
    char s[2] = {word[i], 0};
    TextPath(cr, s, l.size, x0 + l.pens[i], l.base);
  }
}

bool Logo(const std::string& res) {
  const int w = 500, h = 220;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const std::string word = "FROSTWICK";
  LogoLayout l = LayoutLogo(cr, word, 480);
  TextPath(cr, "F", l.size, 0, 0);
  cairo_new_path(cr);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "F", &ext);
  double cap_h = -ext.y_bearing;
  // letters centred in the picture, a little high to leave room for icicles
  l.base = (h + cap_h) / 2 - 6;
  double x0 = 10 + l.fat / 2;
  double top = l.base - cap_h - l.fat / 2;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  LogoPath(cr, word, l, x0);
  cairo_path_t* text = cairo_copy_path(cr);
  cairo_new_path(cr);
  // soft shadow
  cairo_save(cr);
  cairo_translate(cr, 4, 7);
  cairo_append_path(cr, text);
  SetHex(cr, 0x000000, 0.35);
  cairo_set_line_width(cr, l.fat + 12);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  // icicles hanging from the letters' feet, behind the outline
  struct Drop {
    char ch;
    double at[2];
  };
  const Drop drops[] = {{'F', {0.2, -1}},  {'R', {0.22, 0.86}}, {'O', {0.5, -1}},
                        {'S', {0.45, -1}}, {'T', {0.5, -1}},    {'W', {0.27, 0.73}},
                        {'I', {0.5, -1}},  {'C', {0.55, -1}},   {'K', {0.15, 0.85}}};
  int n = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char s[2] = {drops[i].ch, 0};
    TextPath(cr, s, l.size, 0, 0);
    cairo_new_path(cr);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    for (double a : drops[i].at) {
      if (a < 0) continue;
      double ix = x0 + l.pens[i] + e.x_bearing + e.width * a;
      double len = 18 + (n * 7) % 15;
      ++n;
      cairo_new_path(cr);
      cairo_move_to(cr, ix - 7, l.base);
      cairo_line_to(cr, ix + 7, l.base);
      cairo_line_to(cr, ix + 0.5, l.base + l.fat / 2 + len);
      cairo_close_path(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(ix - 6, 0, ix + 6, 0);
      AddStop(g, 0, 0xffffff);
      AddStop(g, 0.5, pal::kIce1);
      AddStop(g, 1, pal::kIce3);
      FillOutlinedPattern(cr, g, 3);
      cairo_pattern_destroy(g);
    }
  }
  // outline, then the fattened icy letters
  cairo_append_path(cr, text);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, l.fat + 9);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, l.base + l.fat / 2);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 0.3, pal::kIce1);
  AddStop(g, 0.7, pal::kIce2);
  AddStop(g, 1, pal::kIce3);
  cairo_append_path(cr, text);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, l.fat);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // a deeper blue along the lower right of each stroke: light from the top left
  cairo_push_group(cr);
  cairo_append_path(cr, text);
  cairo_set_line_width(cr, l.fat);
  SetHex(cr, pal::kIceEdge, 0.55);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_translate(cr, -3, -3.5);
  cairo_append_path(cr, text);
  cairo_set_line_width(cr, l.fat);
  SetHex(cr, 0x000000);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // snow caps: the letters grown outward, kept above a lumpy line
  auto cap_line = [&](double x) {
    return top + cap_h * 0.16 + 3 * std::sin(x * 0.09) + 2.5 * std::sin(x * 0.23 + 1);
  };
  cairo_push_group(cr);
  cairo_append_path(cr, text);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, l.fat + 15);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_append_path(cr, text);
  g = cairo_pattern_create_linear(0, top - 8, 0, top + cap_h * 0.2);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 0.6, pal::kSnow);
  AddStop(g, 1, pal::kSnowShade);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, l.fat + 10);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_move_to(cr, 0, cap_line(0));
  for (double x = 2; x <= w; x += 2) cairo_line_to(cr, x, cap_line(x));
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_move_to(cr, 0, cap_line(0) + 1.5);
  for (double x = 2; x <= w; x += 2) cairo_line_to(cr, x, cap_line(x) + 1.5);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  SetHex(cr, 0x000000);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_path_destroy(text);
  // glints
  SetHex(cr, 0xffffff);
  for (const auto& p : {std::array<double, 3>{x0 + 24, l.base - cap_h * 0.45, 7},
                        std::array<double, 3>{x0 + 262, l.base - cap_h * 0.6, 6},
                        std::array<double, 3>{x0 + 430, l.base - cap_h * 0.3, 8}}) {
    cairo_move_to(cr, p[0], p[1] - p[2]);
    cairo_line_to(cr, p[0] + p[2] * 0.25, p[1] - p[2] * 0.25);
    cairo_line_to(cr, p[0] + p[2], p[1]);
    cairo_line_to(cr, p[0] + p[2] * 0.25, p[1] + p[2] * 0.25);
    cairo_line_to(cr, p[0], p[1] + p[2]);
    cairo_line_to(cr, p[0] - p[2] * 0.25, p[1] + p[2] * 0.25);
    cairo_line_to(cr, p[0] - p[2], p[1]);
    cairo_line_to(cr, p[0] - p[2] * 0.25, p[1] - p[2] * 0.25);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  return WritePng(c, Out(res, "gfx", "logo011.png"));
}

bool GenerateTitle(const std::string& res) {
  return TitleBackground(res) && TitleLights(res) && TitleLamp(res) && Logo(res);
}

}  // namespace

ASSETGEN_REGISTER("gfx-title", GenerateTitle);

}  // namespace gfx
