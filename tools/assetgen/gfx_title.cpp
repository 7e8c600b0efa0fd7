// gfx_title.cpp - the title screen's pictures: the two-screen background
// (the sky with the aurora above, the village square below), the string of
// lights over the square's arch, the flickering lamp and the game's logo.
#include <array>
#include <cmath>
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
// Posts of the arch, in the lights' own coordinates.
constexpr double kPostL = 10, kPostR = 562;

struct Bulb {
  double x, y;
  std::uint32_t colour;
};

// Bulbs along three swags under the arch's beam and down both posts.
std::vector<Bulb> Bulbs() {
  static const std::uint32_t colours[] = {0xff5a5a, 0xffd040, 0x6ee07a, 0x6ab0ff, 0xffa040};
  std::vector<Bulb> b;
  int k = 0;
  const double anchors[] = {kPostL, 194, 378, kPostR};
  for (int s = 0; s < 3; ++s) {
    double x0 = anchors[s], x1 = anchors[s + 1];
    for (int i = 1; i < 8; ++i) {
      double t = i / 8.0;
      b.push_back({x0 + (x1 - x0) * t, 10 + 58 * 4 * t * (1 - t), colours[k++ % 5]});
    }
  }
  for (double x : {kPostL, kPostR})
    for (int i = 0; i < 5; ++i)
      b.push_back({x + (i % 2 ? 4 : -4), 36.0 + i * 26, colours[k++ % 5]});
  return b;
}

void Wire(cairo_t* cr) {
  const double anchors[] = {kPostL, 194, 378, kPostR};
  SetHex(cr, 0x1a2438);
  cairo_set_line_width(cr, 2);
  for (int s = 0; s < 3; ++s) {
    double x0 = anchors[s], x1 = anchors[s + 1];
    cairo_move_to(cr, x0, 6);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, 6 + 58 * 1.4, x1 - (x1 - x0) * 0.3, 6 + 58 * 1.4, x1,
                   6);
  }
  for (double x : {kPostL, kPostR}) {
    cairo_move_to(cr, x, 6);
    for (int i = 0; i < 5; ++i) cairo_line_to(cr, x + (i % 2 ? 4 : -4), 36 + i * 26);
  }
  cairo_stroke(cr);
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
      if (lit) Glow(cr, b.x, b.y + 8, 21, b.colour, 0.6);
      // socket
      cairo_rectangle(cr, b.x - 3, b.y - 1, 6, 4.5);
      SetHex(cr, 0x2e3648);
      cairo_fill(cr);
      // bulb, bright when lit, a dim glass when not
      Ellipse(cr, b.x, b.y + 8.5, 5.2, 7);
      Rgb col = lit ? Hex(b.colour) : MixHex(b.colour, 0x1a2438, 0.6);
      cairo_pattern_t* g =
          cairo_pattern_create_radial(b.x - 1.8, b.y + 6, 0.5, b.x, b.y + 8.5, 7.5);
      Rgb hi = Mix(col, Hex(0xffffff), lit ? 0.7 : 0.25);
      cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
      cairo_pattern_add_color_stop_rgb(g, 1, col.r, col.g, col.b);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      SetHex(cr, pal::kOutline, 0.9);
      cairo_set_line_width(cr, 1);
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

// The arch of the square, under the string of lights.
void Arch(cairo_t* cr) {
  double ox = kLightsX, oy = kLightsY;
  double ground = 1460;
  for (double px : {kPostL, kPostR}) {
    double x = ox + px;
    cairo_rectangle(cr, x - 9, oy - 10, 18, ground - oy + 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - 9, 0, x + 9, 0);
    AddStop(g, 0, 0x8a5a3b);
    AddStop(g, 1, 0x4a2f20);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // snow heaped at the foot of the post
    Ellipse(cr, x, ground, 30, 9);
    SetHex(cr, 0xd8e2f2);
    cairo_fill(cr);
  }
  // beam with a snow cap, and the carved sign above its middle
  cairo_rectangle(cr, ox - 22, oy - 16, kLightsW + 44, 12);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, oy - 16, 0, oy - 4);
  AddStop(g, 0, 0x9a6440);
  AddStop(g, 1, 0x4a2f20);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  RoundRect(cr, ox - 26, oy - 22, kLightsW + 52, 8, 4);
  SetHex(cr, 0xe6eef9);
  cairo_fill(cr);
}

void LampPost(cairo_t* cr) {
  double cx = kLampX + kLampW / 2;
  Glow(cr, cx, kLampY + 17, 70, pal::kLamp, 0.25);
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

bool TitleBackground(const std::string& res) {
  const double w = 1024, h = 1536;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = c.cr();
  Rng rng(77);
  Gradient(cr, 0, 0, w, h,
           {{0, 0x040b1a},
            {0.25, 0x0b1f3a},
            {0.5, 0x1c3760},
            {0.7, 0x2a4d7a},
            {0.82, 0x5a5f8e},
            {1, 0x5a5f8e}});
  Stars(cr, rng, 0, 0, w, 1100, 520, 0.9);
  Aurora(cr, rng, w, 430, 340, 0.55);
  Aurora(cr, rng, w, 620, 220, 0.35);
  Moon(cr, 900, 96, 36, 0.95);  // clear of the demo banner on the last screen
  // the village square at dusk on the lower screen
  Peaks(cr, rng, w, 1250, 150, 5, h, 0x6a76a0, 0x566089, 0.45);
  Ridge(cr, rng, w, 1320, 40, h, 0x45527a, 0x3a4668, 0.2);
  for (int i = 0; i < 24; ++i)
    Fir(cr, rng.Range(0, w), 1360 + rng.Range(-8, 8), rng.Range(60, 110), 0x2c3e5e, 0xa8b8d4, 0.45);
  const double houses[][4] = {
      {-20, 190, 140, 0}, {150, 120, 95, 1}, {760, 130, 100, 1}, {880, 170, 130, 0}};
  for (const auto& hs : houses) {
    double base = 1420 + hs[3] * -20;
    Cabin(cr, hs[0], base, hs[1], hs[2], hs[3] ? 0x5a5470 : 0x6a5060, 0xdfe7f5, 0.95);
  }
  SnowField(cr, rng, w, 1415, h, 0xd4def0, 0xa8b8d6);
  // the square's trampled snow and a few firs at the sides
  Ellipse(cr, 512, 1500, 420, 40);
  SetHex(cr, 0xb8c6de, 0.5);
  cairo_fill(cr);
  for (double x : {60.0, 980.0}) Fir(cr, x, 1520, 190, 0x203450, 0xdfe7f5, 0.7);
  // a soft shadow where the main menu stands, so its words read clearly
  cairo_save(cr);
  cairo_translate(cr, 512, 768 + 440);
  cairo_scale(cr, 1.6, 1);
  cairo_pattern_t* shade = cairo_pattern_create_radial(0, 0, 20, 0, 0, 190);
  AddStop(shade, 0, 0x0b1f3a, 0.45);
  AddStop(shade, 1, 0x0b1f3a, 0);
  cairo_set_source(cr, shade);
  cairo_arc(cr, 0, 0, 190, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  Arch(cr);
  LampPost(cr);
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
