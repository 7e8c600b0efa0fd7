// gfx_backgrounds.cpp - the five level backgrounds (1280 x 960): the village
// at dusk, a frozen lake, a pine forest under the aurora, a mountain pass
// and an ice cavern. Softer and hazier than the board so it stands out.
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_scenery.h"
#include "registry.h"

namespace gfx {
namespace {

constexpr double kW = 1280, kH = 960;

// A veil of the far-sky colour over the finished scene: lowers contrast and
// saturation so the board in front always reads first.
void Haze(cairo_t* cr, std::uint32_t hex, double alpha) {
  SetHex(cr, hex, alpha);
  cairo_paint(cr);
}

void Smoke(cairo_t* cr, double x, double y, double alpha) {
  for (int i = 0; i < 7; ++i) {
    double r = 6 + i * 3.2;
    cairo_arc(cr, x + std::sin(i * 0.9) * 8 + i * 4, y - i * 16, r, 0, 2 * M_PI);
    SetHex(cr, 0xc8d2e4, alpha * (1 - i / 8.0));
    cairo_fill(cr);
  }
}

void Village(cairo_t* cr) {
  Rng rng(501);
  Gradient(cr, 0, 0, kW, kH,
           {{0, 0x16294a}, {0.35, 0x2c4270}, {0.58, 0x5a5f8e}, {0.7, 0x9a8098}, {1, 0x9a8098}});
  Stars(cr, rng, 0, 0, kW, 360, 160, 0.55);
  Moon(cr, 1010, 170, 34, 0.9);
  Ridge(cr, rng, kW, 590, 130, kH, 0x6a76a0, 0x566089, 0.35);
  Ridge(cr, rng, kW, 660, 60, kH, 0x4a587f, 0x3c4a6e, 0.25);
  for (int i = 0; i < 34; ++i) {
    double x = rng.Range(0, kW), h = rng.Range(60, 120);
    Fir(cr, x, 700 + rng.Range(-10, 10), h, 0x2c3e5e, 0xa8b8d4, 0.5);
  }
  SnowField(cr, rng, kW, 720, kH, 0xc8d4ea, 0x9aaccc);
  // the village: a row of cabins with warm windows and smoking chimneys
  const double houses[][3] = {{90, 150, 100},  {270, 120, 80},  {420, 170, 110}, {640, 130, 90},
                              {800, 160, 105}, {1000, 120, 80}, {1140, 150, 95}};
  int k = 0;
  for (const auto& hs : houses) {
    std::uint32_t wall = (k % 3 == 0) ? 0x6a5060 : (k % 3 == 1) ? 0x5a5470 : 0x70586a;
    double base = 790 + (k % 2) * 14;
    Smoke(cr, hs[0] + hs[1] * 0.68, base - hs[2] - hs[1] * 0.42 - 20, 0.25);
    Cabin(cr, hs[0], base, hs[1], hs[2], wall, 0xdfe7f5, 0.9);
    ++k;
  }
  // the chapel behind the square, its round window lit
  {
    const double cx = 590, base = 772, w = 92, h = 118;
    cairo_rectangle(cr, cx - w / 2, base - h, w, h);
    SetHex(cr, 0x5e5a78);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 18, base - h - 70, 36, 72);
    SetHex(cr, 0x56526e);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 24, base - h - 68);
    cairo_line_to(cr, cx, base - h - 140);
    cairo_line_to(cr, cx + 24, base - h - 68);
    cairo_close_path(cr);
    SetHex(cr, 0xdfe7f5);
    cairo_fill(cr);
    cairo_move_to(cr, cx - w / 2 - 8, base - h + 4);
    cairo_line_to(cr, cx, base - h - 40);
    cairo_line_to(cr, cx + w / 2 + 8, base - h + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    Glow(cr, cx, base - h - 38, 30, pal::kLamp, 0.4);
    cairo_arc(cr, cx, base - h - 38, 9, 0, 2 * M_PI);
    SetHex(cr, pal::kWindow);
    cairo_fill(cr);
    Glow(cr, cx, base - 24, 50, pal::kLamp, 0.35);
    RoundRect(cr, cx - 12, base - 46, 24, 46, 10);
    SetHex(cr, 0xe8b860);
    cairo_fill(cr);
  }
  for (int i = 0; i < 9; ++i)
    Fir(cr, rng.Range(0, kW), 830 + rng.Range(0, 20), rng.Range(90, 140), 0x26384f, 0xc8d4ea, 0.6);
  SnowField(cr, rng, kW, 850, kH, 0xdce5f4, 0xaebfdc);
  // street lamps along the lane
  for (double x : {150.0, 520.0, 900.0, 1200.0}) {
    Glow(cr, x, 812, 60, pal::kLamp, 0.35);
    cairo_rectangle(cr, x - 2, 814, 4, 62);
    SetHex(cr, 0x2c3448);
    cairo_fill(cr);
    RoundRect(cr, x - 6, 800, 12, 15, 3);
    SetHex(cr, pal::kWindow);
    cairo_fill(cr);
  }
  Haze(cr, 0x1c3760, 0.24);
}

void FrozenLake(cairo_t* cr) {
  Rng rng(502);
  Gradient(cr, 0, 0, kW, kH, {{0, 0x0f2345}, {0.4, 0x23416e}, {0.62, 0x4a6a98}, {1, 0x4a6a98}});
  Stars(cr, rng, 0, 0, kW, 480, 260, 0.7);
  Moon(cr, 300, 190, 44, 0.95);
  Ridge(cr, rng, kW, 540, 150, 700, 0x7a8fb8, 0x5a6f98, 0.55);
  Ridge(cr, rng, kW, 600, 40, 700, 0x344c74, 0x2c4266, 0);
  for (int i = 0; i < 60; ++i)
    Fir(cr, rng.Range(0, kW), 625 + rng.Range(-6, 6), rng.Range(40, 80), 0x22385a, 0x9fb2d0, 0.35);
  // the lake: pale ice with the moon's streak and long cracks
  Gradient(cr, 0, 630, kW, 330, {{0, 0x5f81aa}, {0.5, 0x86a6c8}, {1, 0x9ab8d6}});
  cairo_pattern_t* g = cairo_pattern_create_linear(250, 0, 350, 0);
  AddStop(g, 0, 0xffffff, 0);
  AddStop(g, 0.5, 0xffffff, 0.28);
  AddStop(g, 1, 0xffffff, 0);
  cairo_rectangle(cr, 230, 630, 140, 330);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, 0xe8f4ff, 0.35);
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 14; ++i) {
    double x = rng.Range(0, kW), y = rng.Range(660, 900);
    cairo_move_to(cr, x, y);
    for (int s = 0; s < 5; ++s) {
      x += rng.Range(20, 60);
      y += rng.Range(-8, 8);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  // skaters' trails curling over the ice
  SetHex(cr, 0xffffff, 0.22);
  cairo_set_line_width(cr, 1.6);
  for (int i = 0; i < 3; ++i) {
    double x = 480 + i * 160, y = 760 + i * 30;
    cairo_move_to(cr, x - 120, y + 20);
    cairo_curve_to(cr, x - 40, y - 30, x + 60, y - 20, x + 40, y + 10);
    cairo_curve_to(cr, x + 20, y + 40, x - 30, y + 20, x + 10, y - 5);
    cairo_stroke(cr);
  }
  // an ice-fishing hut far out, its window lit
  Cabin(cr, 900, 720, 64, 42, 0x6a5060, 0xdfe7f5, 0.9);
  // glints on the ice
  for (int i = 0; i < 40; ++i) {
    SetHex(cr, 0xffffff, rng.Range(0.2, 0.6));
    cairo_arc(cr, rng.Range(0, kW), rng.Range(650, 940), rng.Range(0.6, 1.5), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // snowy shores at both sides and in front
  SetHex(cr, 0xd4def0);
  cairo_move_to(cr, -2, 640);
  cairo_curve_to(cr, 120, 650, 200, 700, 140, 760);
  cairo_curve_to(cr, 90, 820, 60, 900, -2, 960);
  cairo_close_path(cr);
  cairo_move_to(cr, kW + 2, 650);
  cairo_curve_to(cr, 1150, 660, 1060, 720, 1110, 790);
  cairo_curve_to(cr, 1150, 860, 1200, 920, kW + 2, 960);
  cairo_close_path(cr);
  cairo_fill(cr);
  SnowField(cr, rng, kW, 900, kH, 0xdce5f4, 0xb4c4de);
  for (double x : {40.0, 110.0, 1180.0, 1240.0})
    Fir(cr, x, 760 + (x > 600 ? 30 : 0), 170, 0x1f3350, 0xc8d4ea, 0.6);
  Haze(cr, 0x1c3760, 0.22);
}

void Forest(cairo_t* cr) {
  Rng rng(503);
  Gradient(cr, 0, 0, kW, kH, {{0, 0x06142a}, {0.45, 0x12305a}, {0.75, 0x24466e}, {1, 0x24466e}});
  Stars(cr, rng, 0, 0, kW, 600, 320, 0.8);
  Aurora(cr, rng, kW, 420, 330, 0.5);
  Aurora(cr, rng, kW, 300, 200, 0.3);
  const std::uint32_t layers[] = {0x2c4866, 0x23445c, 0x1b3a4c, 0x14303e};
  for (int l = 0; l < 4; ++l) {
    double base = 640 + l * 80;
    int count = 44 - l * 8;
    for (int i = 0; i < count; ++i) {
      double h = (90 + l * 70) * rng.Range(0.7, 1.2);
      Fir(cr, rng.Range(-40, kW + 40), base + rng.Range(-10, 10), h, layers[l], 0x8aa3c8,
          0.08 + l * 0.05);
    }
    // mist between the rows of trees
    cairo_pattern_t* g = cairo_pattern_create_linear(0, base - 50, 0, base + 20);
    AddStop(g, 0, 0x9fb8d8, 0);
    AddStop(g, 0.7, 0x9fb8d8, 0.1);
    AddStop(g, 1, 0x9fb8d8, 0);
    cairo_rectangle(cr, 0, base - 50, kW, 70);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  SnowField(cr, rng, kW, 900, kH, 0xb8c8e0, 0x90a4c4);
  Haze(cr, 0x1c3760, 0.18);
}

void MountainPass(cairo_t* cr) {
  Rng rng(504);
  Gradient(cr, 0, 0, kW, kH, {{0, 0x16294a}, {0.4, 0x2e4a78}, {0.7, 0x5f7aa6}, {1, 0x6f88b0}});
  Stars(cr, rng, 0, 0, kW, 250, 90, 0.4);
  // drifting cloud banks
  for (int i = 0; i < 10; ++i) {
    double x = rng.Range(0, kW), y = rng.Range(150, 420), w = rng.Range(120, 260);
    // a soft bank: a few blurred puffs squashed flat
    for (int k = 0; k < 4; ++k) {
      cairo_save(cr);
      cairo_translate(cr, x + (k - 1.5) * w * 0.4, y + std::sin(k * 2.0) * 6);
      cairo_scale(cr, 1, 0.22);
      Glow(cr, 0, 0, w * 0.6, 0xdfe8f6, 0.14);
      cairo_restore(cr);
    }
  }
  Peaks(cr, rng, kW, 520, 300, 5, kH, 0x8aa0c4, 0x687fa8, 0.65);
  Peaks(cr, rng, kW, 640, 220, 4, kH, 0x5a7299, 0x48608a, 0.5);
  Peaks(cr, rng, kW, 760, 140, 3, kH, 0x3e557c, 0x33496e, 0.4);
  for (int i = 0; i < 16; ++i)
    Fir(cr, rng.Range(0, kW), 780 + rng.Range(0, 60), rng.Range(60, 110), 0x2a4266, 0xc8d4ea, 0.5);
  // the pass road winding up between the peaks
  SetHex(cr, 0xd8e2f2, 0.7);
  cairo_set_line_width(cr, 16);
  cairo_move_to(cr, 200, kH);
  cairo_curve_to(cr, 380, 860, 700, 900, 760, 800);
  cairo_curve_to(cr, 800, 740, 640, 720, 700, 660);
  cairo_stroke(cr);
  SnowField(cr, rng, kW, 880, kH, 0xb8c6de, 0x94a6c6);
  Haze(cr, 0x1c3760, 0.26);
}

void IceCavern(cairo_t* cr) {
  Rng rng(505);
  Gradient(cr, 0, 0, kW, kH, {{0, 0x0a1428}, {0.5, 0x15305a}, {1, 0x0c1a32}});
  // glow from deep inside the cave
  Glow(cr, 640, 520, 520, 0x3a7fb8, 0.45);
  // shafts of light from a crack in the roof
  for (int i = 0; i < 4; ++i) {
    double x = 520 + i * 70;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 40, 0);
    cairo_line_to(cr, x + 260, kH);
    cairo_line_to(cr, x + 140, kH);
    cairo_close_path(cr);
    SetHex(cr, 0xbfe8ff, 0.05);
    cairo_fill(cr);
  }
  // a frozen waterfall far back
  cairo_pattern_t* g = cairo_pattern_create_linear(580, 0, 700, 0);
  AddStop(g, 0, 0x5cc3ea, 0.0);
  AddStop(g, 0.5, 0x9fe3ff, 0.35);
  AddStop(g, 1, 0x5cc3ea, 0.0);
  cairo_move_to(cr, 590, 120);
  cairo_curve_to(cr, 600, 400, 560, 600, 540, 820);
  cairo_line_to(cr, 760, 820);
  cairo_curve_to(cr, 730, 600, 690, 400, 690, 120);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // cave walls and roof
  auto wall = [&](bool left, std::uint32_t col, double depth) {
    cairo_new_path(cr);
    double x0 = left ? -2 : kW + 2;
    cairo_move_to(cr, x0, -2);
    for (int i = 0; i <= 24; ++i) {
      double y = i * kH / 24;
      double d = depth * (0.6 + 0.4 * std::sin(i * 0.8 + (left ? 0 : 2))) + rng.Range(-20, 20);
      cairo_line_to(cr, left ? d : kW - d, y);
    }
    cairo_line_to(cr, x0, kH + 2);
    cairo_close_path(cr);
    SetHex(cr, col);
    cairo_fill(cr);
  };
  wall(true, 0x1a2d4f, 260);
  wall(false, 0x1a2d4f, 240);
  wall(true, 0x132440, 140);
  wall(false, 0x132440, 120);
  // roof with hanging icicles
  cairo_new_path(cr);
  cairo_move_to(cr, -2, -2);
  for (int i = 0; i <= 40; ++i)
    cairo_line_to(cr, i * kW / 40, 70 + 40 * std::sin(i * 0.7) + rng.Range(-10, 10));
  cairo_line_to(cr, kW + 2, -2);
  cairo_close_path(cr);
  SetHex(cr, 0x132440);
  cairo_fill(cr);
  for (int i = 0; i < 46; ++i) {
    double x = rng.Range(0, kW), len = rng.Range(30, 140), w = rng.Range(8, 20);
    double top = 60 + 30 * std::sin(x / kW * 28);
    cairo_move_to(cr, x - w / 2, top);
    cairo_line_to(cr, x + w / 2, top);
    cairo_line_to(cr, x + rng.Range(-2, 2), top + len);
    cairo_close_path(cr);
    g = cairo_pattern_create_linear(0, top, 0, top + len);
    AddStop(g, 0, 0x4a7fb0, 0.8);
    AddStop(g, 1, 0x9fe3ff, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // floor with glowing crystals
  SnowField(cr, rng, kW, 830, kH, 0x2a4a78, 0x1a3056);
  for (int i = 0; i < 18; ++i) {
    double x = rng.Range(40, kW - 40), y = rng.Range(820, 940), h = rng.Range(20, 70);
    Glow(cr, x, y - h * 0.4, h * 1.4, pal::kIce3, 0.25);
    for (int k = -1; k <= 1; ++k) {
      double hx = x + k * h * 0.22, hh = h * (k == 0 ? 1 : 0.65);
      cairo_move_to(cr, hx - h * 0.12, y);
      cairo_line_to(cr, hx, y - hh);
      cairo_line_to(cr, hx + h * 0.12, y);
      cairo_close_path(cr);
      SetHex(cr, k == 0 ? 0x7fd4f4 : 0x5cb0dc, 0.8);
      cairo_fill(cr);
    }
  }
  Haze(cr, 0x15305a, 0.12);
}

// The lowest part of every scene sinks into shade: it shows behind the
// board's bottom row, which is a deadly drop, and comes further into view the
// lower the hero goes (the background follows the hero a quarter of its
// moves). With the play frame's darkening of that row, an open cell there
// looks like a fall into the dark, not like snowy ground to stand on.
void Depths(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 790, 0, kH);
  AddStop(g, 0, 0x05080f, 0);
  AddStop(g, 0.5, 0x05080f, 0.45);
  AddStop(g, 1, 0x05080f, 0.8);
  cairo_rectangle(cr, 0, 790, kW, kH - 790);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

bool GenerateBackgrounds(const std::string& res) {
  void (*scenes[])(cairo_t*) = {Village, FrozenLake, Forest, MountainPass, IceCavern};
  for (int i = 0; i < 5; ++i) {
    Canvas c(static_cast<int>(kW), static_cast<int>(kH));
    scenes[i](c.cr());
    Depths(c.cr());
    std::string name = "area0" + std::to_string(i + 1) + "_back.png";
    if (!WritePng(c, Out(res, "gfx", name), PngKind::kRgb)) return false;
  }
  return true;
}

}  // namespace

ASSETGEN_REGISTER("gfx-backgrounds", GenerateBackgrounds);

}  // namespace gfx
