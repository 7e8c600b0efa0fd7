// gfx_terrain.cpp - the joining terrain sets of the tile strip: snowy
// ground, stone wall, frozen rock, timber beams and cave rock, each piece
// outlined only on its open sides and capped with snow where its top is open.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "gfx_tile_parts.h"

namespace gfx::tiles {
namespace {

constexpr double kW = kCell;
constexpr int kUp = 1, kRight = 2, kDown = 4, kLeft = 8;

// Rounded rectangle with each corner's radius given on its own.
void CornerRect(cairo_t* cr, double x0, double y0, double x1, double y1, double tl, double tr,
                double br, double bl) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0 + tl, y0);
  cairo_line_to(cr, x1 - tr, y0);
  if (tr > 0) cairo_arc(cr, x1 - tr, y0 + tr, tr, -M_PI / 2, 0);
  cairo_line_to(cr, x1, y1 - br);
  if (br > 0) cairo_arc(cr, x1 - br, y1 - br, br, 0, M_PI / 2);
  cairo_line_to(cr, x0 + bl, y1);
  if (bl > 0) cairo_arc(cr, x0 + bl, y1 - bl, bl, M_PI / 2, M_PI);
  cairo_line_to(cr, x0, y0 + tl);
  if (tl > 0) cairo_arc(cr, x0 + tl, y0 + tl, tl, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

struct SetLook {
  std::uint32_t base, dark, light;
  bool frost_cap;  // an icy cap instead of soft snow (the cavern)
};

SetLook LookOf(Set s) {
  switch (s) {
    case Set::kGround:
      return {0x5e4b4c, 0x3e3140, 0x7c665e, false};
    case Set::kStone:
      return {pal::kStone, pal::kStoneDark, 0x8795ab, false};
    case Set::kRock:
      return {0x7d95b4, 0x566d8e, 0xb4cce4, false};
    case Set::kBeams:
      return {pal::kWood, pal::kWoodDark, 0xc08458, false};
    case Set::kCave:
      return {0x22335a, 0x17233f, 0x3d5a8a, true};
  }
  return {0, 0, 0, false};
}

// Every piece of a set shares one texture that repeats every 48 px in both
// directions, and anything drawn near a cell's edge is drawn again one cell
// over (Wrapped), so a stone or a vein that crosses an edge goes on in the
// neighbour, whatever piece that is. Nothing lines up with the cell edges,
// and each cell holds several features of different sizes at irregular
// places, so a big mass reads as one body of earth, masonry or rock rather
// than a grid. Only what belongs to a piece's open sides (grass and roots
// under an open top, cut log ends) differs from piece to piece.
template <typename Draw>
void Wrapped(Draw draw) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) draw(dx * kW, dy * kW);
}

// A wavy line across the cell that meets itself at the edges: harmonics of
// the 48 px period only.
double Wave(double x, double a1, double p1, double a2, double p2) {
  return a1 * std::sin(x / kW * 2 * M_PI + p1) + a2 * std::sin(x / kW * 4 * M_PI + p2);
}

// Fills the band between two wavy lines across the cell (and a little past
// its sides, for the joined pieces' overhang).
void Band(cairo_t* cr, double y0, double y1, const std::array<double, 4>& w0,
          const std::array<double, 4>& w1) {
  cairo_move_to(cr, -6, y0 + Wave(-6, w0[0], w0[1], w0[2], w0[3]));
  for (double x = -4; x <= 54; x += 2)
    cairo_line_to(cr, x, y0 + Wave(x, w0[0], w0[1], w0[2], w0[3]));
  for (double x = 54; x >= -6; x -= 2)
    cairo_line_to(cr, x, y1 + Wave(x, w1[0], w1[1], w1[2], w1[3]));
  cairo_close_path(cr);
}

// A pebble with light on its top left.
void Pebble(cairo_t* cr, double x, double y, double r, double squash, std::uint32_t face,
            std::uint32_t line) {
  Ellipse(cr, x, y, r * squash, r);
  SetHex(cr, face);
  cairo_fill_preserve(cr);
  SetHex(cr, line, 0.45);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  Ellipse(cr, x - r * 0.35, y - r * 0.4, r * 0.5, r * 0.3);
  SetHex(cr, 0xd0c8d6, 0.35);
  cairo_fill(cr);
}

void GroundTexture(cairo_t* cr, int mask) {
  // Strata of uneven thickness whose wavy boundaries run on from cell to
  // cell; the last boundary is the first one a cell lower.
  const double tops[] = {0, 8, 21, 29, 48};
  const std::array<double, 4> waves[] = {{0.9, 0.3, 0.5, 2.1},
                                         {1.2, 1.9, 0.4, 0.4},
                                         {0.7, 4.0, 0.6, 5.2},
                                         {1.4, 2.8, 0.3, 1.3},
                                         {0.9, 0.3, 0.5, 2.1}};
  const std::uint32_t tone[] = {0x66524f, 0x56454b, 0x6a5653, 0x4f4047};
  const double alpha[] = {0.4, 0.35, 0.3, 0.45};
  for (int k = 0; k < 4; ++k) {
    for (int dy = -1; dy <= 1; ++dy) {
      Band(cr, tops[k] + dy * kW, tops[k + 1] + dy * kW, waves[k], waves[k + 1]);
      SetHex(cr, tone[k], alpha[k]);
      cairo_fill(cr);
    }
  }
  Rng rng(4101);
  for (int i = 0; i < 44; ++i) {
    double gx = rng.Range(0, kW), gy = rng.Range(0, kW), a = rng.Range(0.25, 0.5);
    bool light = rng.Uniform() < 0.35;
    Wrapped([&](double ox, double oy) {
      SetHex(cr, light ? 0x8a7470 : 0x3a2e3a, a);
      cairo_rectangle(cr, gx + ox, gy + oy, 1.2, 1.2);
      cairo_fill(cr);
    });
  }
  // pebbles of every size, some across the edges
  const double pebbles[][4] = {{6, 14, 2.0, 1.4},  {31, 5, 1.5, 1.2},  {19, 36, 3.2, 1.3},
                               {44, 27, 2.4, 1.5}, {37, 44, 1.4, 1.1}, {12, 25, 1.2, 1.3}};
  const std::uint32_t faces[] = {0x6e5f64, 0x655c6c, 0x74645f, 0x625a68};
  int n = 0;
  for (const auto& p : pebbles) {
    std::uint32_t face = faces[n++ % 4];
    Wrapped([&](double ox, double oy) {
      Pebble(cr, p[0] + ox, p[1] + oy, p[2], p[3], face, 0x2c2433);
    });
  }
  if (mask & kUp) return;
  // under an open top: frozen grass peeking out of the snow, and roots
  // reaching down into the soil, placed differently on each piece
  SetHex(cr, 0x3d5a52);
  cairo_set_line_width(cr, 1.2);
  for (int x = 3; x < 46; x += 5) {
    double base = 12.5 + 1.8 * std::sin(x / kW * 2 * M_PI * 2);
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x + 1.5, base + 3.5 + (x % 3));
    cairo_move_to(cr, x + 2, base);
    cairo_line_to(cr, x + 2.5, base + 2.5);
  }
  cairo_stroke(cr);
  Rng roots(4200 + mask);
  SetHex(cr, 0x3a2a26, 0.75);
  for (int i = 0; i < 3; ++i) {
    double x = 6 + i * 15 + roots.Range(-3, 5), y = 13, len = roots.Range(8, 20);
    cairo_set_line_width(cr, roots.Range(0.9, 1.6));
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + roots.Range(-4, 4), y + len * 0.4, x + roots.Range(-5, 5), y + len * 0.7,
                   x + roots.Range(-3, 3), y + len);
    cairo_stroke(cr);
    // a side root
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, x, y + len * 0.45);
    cairo_line_to(cr, x + roots.Range(-6, 6), y + len * 0.45 + roots.Range(3, 6));
    cairo_stroke(cr);
  }
}

void StoneTexture(cairo_t* cr) {
  // Rubble masonry: courses of uneven height, bricks of uneven length, the
  // joints of one course never above those of the next; faces of a few
  // tones, one of them frosted.
  struct Course {
    double y, h;
    std::vector<double> joints;  // x of the joints, ascending, within 0..48
  };
  const std::vector<Course> courses = {
      {0, 11, {9, 31}}, {11, 14, {22, 44}}, {25, 10, {3, 17, 37}}, {35, 13, {12, 29}}};
  Rng rng(4301);
  for (const Course& c : courses) {
    for (std::size_t j = 0; j < c.joints.size(); ++j) {
      double x0 = c.joints[j], x1 = j + 1 < c.joints.size() ? c.joints[j + 1] : c.joints[0] + kW;
      double t = rng.Range(-0.06, 0.06);
      bool frost = rng.Uniform() < 0.2;
      Rgb face = frost    ? MixHex(pal::kStone, 0xc8d8ec, 0.25)
                 : t >= 0 ? MixHex(pal::kStone, 0xa0afc4, t * 3)
                          : MixHex(pal::kStone, 0x3a4659, -t * 3);
      for (int dx = -1; dx <= 1; ++dx) {
        double bx = x0 + dx * kW, w = x1 - x0;
        RoundRect(cr, bx + 1, c.y + 1, w - 2, c.h - 2, 2.5);
        SetRgb(cr, face);
        cairo_fill(cr);
        SetHex(cr, 0xb4c0d2, 0.5);
        cairo_rectangle(cr, bx + 2, c.y + 1.5, w - 4, 1.4);
        cairo_rectangle(cr, bx + 1.5, c.y + 2, 1.4, c.h - 4);
        cairo_fill(cr);
        SetHex(cr, 0x323c4e, 0.45);
        cairo_rectangle(cr, bx + 2, c.y + c.h - 2.5, w - 3.5, 1.4);
        cairo_rectangle(cr, bx + w - 2.5, c.y + 2.5, 1.4, c.h - 4);
        cairo_fill(cr);
        // a chip or two in the larger faces
        if (w > 18) {
          Ellipse(cr, bx + w * 0.62, c.y + c.h * 0.55, 1.6, 1.0);
          SetHex(cr, 0x3a4659, 0.35);
          cairo_fill(cr);
        }
      }
    }
  }
}

void RockTexture(cairo_t* cr, const SetLook& lk) {
  // Glacial rock: facets of a skewed lattice, cut by thin cracks of ice.
  auto P = [](int i, int j) {
    static const double base[2][2][2] = {{{2, 4}, {6, 26}}, {{26, 0}, {30, 20}}};
    return std::array<double, 2>{base[i % 2][j % 2][0] + 48 * (i / 2),
                                 base[i % 2][j % 2][1] + 48 * (j / 2)};
  };
  static const double shade[2][2] = {{0.1, -0.08}, {-0.05, 0.05}};
  for (int oy = -48; oy <= 0; oy += 48)
    for (int ox = -48; ox <= 0; ox += 48)
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
          std::array<double, 2> q[4] = {P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1)};
          cairo_move_to(cr, q[0][0] + ox, q[0][1] + oy);
          for (int k = 1; k < 4; ++k) cairo_line_to(cr, q[k][0] + ox, q[k][1] + oy);
          cairo_close_path(cr);
          double f = shade[i][j];
          Rgb c = f > 0 ? MixHex(lk.base, lk.light, f * 2) : MixHex(lk.base, lk.dark, -f * 2.2);
          SetRgb(cr, c);
          cairo_fill_preserve(cr);
          SetHex(cr, 0x3b4d68, 0.4);
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
          cairo_move_to(cr, q[3][0] + ox + 1, q[3][1] + oy - 1);
          cairo_line_to(cr, q[0][0] + ox + 1, q[0][1] + oy + 1);
          cairo_line_to(cr, q[1][0] + ox - 1, q[1][1] + oy + 1);
          SetHex(cr, pal::kIce1, 0.5);
          cairo_set_line_width(cr, 1.2);
          cairo_stroke(cr);
        }
  // thin cracks filled with ice, short and at odd angles, some across
  // the cell edges
  const double cracks[][6] = {{4, 30, 9, 26, 15, 27},
                              {30, 8, 34, 13, 33, 19},
                              {40, 40, 45, 37, 52, 38},
                              {18, 44, 21, 40, 26, 41}};
  for (const auto& c : cracks) {
    Wrapped([&](double ox, double oy) {
      cairo_move_to(cr, c[0] + ox, c[1] + oy);
      cairo_line_to(cr, c[2] + ox, c[3] + oy);
      cairo_line_to(cr, c[4] + ox, c[5] + oy);
      SetHex(cr, 0xe6f8ff, 0.7);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    });
  }
  Rng rng(4401);
  SetHex(cr, 0xffffff, 0.9);
  for (int i = 0; i < 4; ++i) {
    double gx = rng.Range(0, kW), gy = rng.Range(0, kW), r = rng.Range(0.6, 1.1);
    Wrapped([&](double ox, double oy) {
      cairo_arc(cr, gx + ox, gy + oy, r, 0, 2 * M_PI);
      cairo_fill(cr);
    });
  }
}

void BeamsTexture(cairo_t* cr, int mask) {
  // Logs of uneven thickness; each has a butt joint and knots at places of
  // its own, so a long wall of timber does not repeat at a glance.
  const double tops[] = {0, 14, 31, 48};
  const double joints[] = {11, 36, -1};
  const double knots[][2] = {{27, 6}, {8, 44}, {21, 40}};
  for (int i = 0; i < 3; ++i) {
    double y = tops[i], h = tops[i + 1] - tops[i];
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(g, 0, 0xc4875a);
    AddStop(g, 0.35, pal::kWood);
    AddStop(g, 0.8, pal::kWoodMid);
    AddStop(g, 1, pal::kWoodDark);
    cairo_rectangle(cr, -6, y + 0.5, 60, h - 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    SetHex(cr, 0x4a2e1c);
    cairo_rectangle(cr, -6, y + h - 1, 60, 1.5);
    cairo_fill(cr);
    SetHex(cr, pal::kWoodDark, 0.5);
    cairo_set_line_width(cr, 0.9);
    for (int k = 0; k < 2; ++k) {
      double gy = y + h * (0.3 + 0.3 * k);
      cairo_move_to(cr, -6, gy + Wave(-6, 0.8, i + k, 0.5, 2 * k + 1));
      for (double x = -4; x <= 54; x += 3)
        cairo_line_to(cr, x, gy + Wave(x, 0.8, i + k, 0.5, 2 * k + 1));
      cairo_stroke(cr);
    }
    for (double kx : knots[i]) {
      Wrapped([&](double ox, double oy) {
        if (oy != 0) return;
        Ellipse(cr, kx + ox, y + h * 0.5, 2.2, 1.3);
        SetHex(cr, pal::kWoodDark, 0.75);
        cairo_fill(cr);
      });
    }
    if (joints[i] >= 0) {
      Wrapped([&](double ox, double oy) {
        if (oy != 0) return;
        cairo_rectangle(cr, joints[i] + ox, y + 1, 1.2, h - 2);
        SetHex(cr, 0x5a3822, 0.8);
        cairo_fill(cr);
        cairo_rectangle(cr, joints[i] + ox + 1.2, y + 1, 0.8, h - 2);
        SetHex(cr, 0xd49a6a, 0.6);
        cairo_fill(cr);
      });
    }
  }
  // cut log ends where a side is open
  for (int side = 0; side < 2; ++side) {
    bool open = side == 0 ? !(mask & kLeft) : !(mask & kRight);
    if (!open) continue;
    double cx = side == 0 ? 6 : 42;
    for (int i = 0; i < 3; ++i) {
      double cy = (tops[i] + tops[i + 1]) / 2, ry = (tops[i + 1] - tops[i]) / 2 - 0.8;
      Ellipse(cr, cx, cy, 4.5, ry);
      SetHex(cr, 0xd9a66f);
      cairo_fill_preserve(cr);
      SetHex(cr, pal::kWoodDark);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      Ellipse(cr, cx, cy, 2.2, ry * 0.5);
      SetHex(cr, 0xa46a43, 0.9);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
}

void CaveTexture(cairo_t* cr, int mask) {
  // Dark cave rock: soft lumps of every size across the edges, short
  // glowing streaks of blue ice and a couple of crystals.
  const double blobs[][3] = {{10, 12, 8}, {33, 8, 6},  {25, 30, 10}, {4, 38, 5},
                             {43, 36, 7}, {18, 46, 4}, {38, 20, 3.5}};
  for (const auto& b : blobs) {
    Wrapped([&](double ox, double oy) {
      Ellipse(cr, b[0] + ox, b[1] + oy, b[2], b[2] * 0.75);
      SetHex(cr, 0x2f4672, 0.7);
      cairo_fill(cr);
      Ellipse(cr, b[0] - b[2] * 0.25 + ox, b[1] - b[2] * 0.25 + oy, b[2] * 0.5, b[2] * 0.3);
      SetHex(cr, 0x3f5f92, 0.55);
      cairo_fill(cr);
    });
  }
  // short glowing streaks of blue ice, a few across the edges
  const double streaks[][4] = {{2, 20, 11, 17}, {27, 4, 33, 8}, {36, 28, 46, 31}, {15, 38, 20, 42}};
  for (const auto& st : streaks) {
    Wrapped([&](double ox, double oy) {
      for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, st[0] + ox, st[1] + oy);
        cairo_line_to(cr, st[2] + ox, st[3] + oy);
        SetHex(cr, pass ? 0xc9f1ff : pal::kIce3, pass ? 0.5 : 0.18);
        cairo_set_line_width(cr, pass ? 0.9 : 3);
        cairo_stroke(cr);
      }
    });
  }
  // crystals grow where the rock meets the air: near each open side, so
  // the inside of a big mass stays quiet
  std::vector<std::array<double, 2>> crystals;
  if (!(mask & kUp)) crystals.push_back({31, 20});
  if (!(mask & kLeft)) crystals.push_back({9, 30});
  if (!(mask & kRight)) crystals.push_back({39, 36});
  if (!(mask & kDown)) crystals.push_back({20, 38});
  for (const auto& xy : crystals) {
    double cx = xy[0], cy = xy[1];
    cairo_move_to(cr, cx, cy - 7);
    cairo_line_to(cr, cx + 2.8, cy - 1);
    cairo_line_to(cr, cx, cy + 3);
    cairo_line_to(cr, cx - 2.8, cy - 1);
    cairo_close_path(cr);
    SetHex(cr, pal::kIce2);
    cairo_fill_preserve(cr);
    SetHex(cr, 0x1d3c66);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 0.8, cy - 5);
    cairo_line_to(cr, cx - 1.3, cy - 1);
    SetHex(cr, 0xffffff, 0.9);
    cairo_stroke(cr);
  }
}

void DrawTexture(cairo_t* cr, Set s, int mask) {
  SetLook lk = LookOf(s);
  switch (s) {
    case Set::kGround:
      return GroundTexture(cr, mask);
    case Set::kStone:
      return StoneTexture(cr);
    case Set::kRock:
      return RockTexture(cr, lk);
    case Set::kBeams:
      return BeamsTexture(cr, mask);
    case Set::kCave:
      return CaveTexture(cr, mask);
  }
}

// Lumpy lower edge of a snow cap, periodic in 48 so caps join up.
double CapEdge(double x, double phase) {
  return 10.5 + 1.8 * std::sin(x / kW * 2 * M_PI * 2 + phase) +
         1.1 * std::sin(x / kW * 2 * M_PI * 3 + phase * 2);
}

// Snow cap over the open top of a piece: spans the cell, rounds over open
// sides and overhangs the body there by 1.5 px.
void SnowCap(cairo_t* cr, bool open_left, bool open_right, bool frost, double phase) {
  double x0 = open_left ? 0.5 : -6, x1 = open_right ? 47.5 : 54;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, 7);
  if (open_left)
    cairo_curve_to(cr, x0, 3, x0 + 2, 1.5, x0 + 6, 1.5);
  else
    cairo_line_to(cr, x0, 1.5);
  // gentle lumps along the top
  for (double x = std::max(x0 + 6, 0.0); x <= std::min(x1 - 6, 48.0); x += 4)
    cairo_line_to(cr, x, 1.5 - 0.7 * std::sin(x / kW * 2 * M_PI * 2 + phase));
  if (open_right) {
    cairo_line_to(cr, x1 - 6, 1.5);
    cairo_curve_to(cr, x1 - 2, 1.5, x1, 3, x1, 7);
    cairo_curve_to(cr, x1, 10, x1 - 1, CapEdge(x1 - 2, phase) + 1, x1 - 3, CapEdge(x1 - 3, phase));
  } else {
    cairo_line_to(cr, x1, 1.5);
    cairo_line_to(cr, x1, CapEdge(x1, phase));
  }
  for (double x = std::min(x1 - 3, 48.0); x >= std::max(x0 + 3, 0.0); x -= 2)
    cairo_line_to(cr, x, CapEdge(x, phase));
  if (open_left)
    cairo_curve_to(cr, x0 + 1, CapEdge(x0 + 2, phase) + 1, x0, 10, x0, 7);
  else
    cairo_line_to(cr, x0, CapEdge(x0, phase));
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 14);
  if (frost) {
    AddStop(g, 0, 0xe6fbff);
    AddStop(g, 0.6, pal::kIce2);
    AddStop(g, 1, pal::kIce3);
  } else {
    AddStop(g, 0, 0xffffff);
    AddStop(g, 0.55, pal::kSnow);
    AddStop(g, 1, pal::kSnowShade);
  }
  FillOutlinedPattern(cr, g, 1.5);
  cairo_pattern_destroy(g);
  // bright rim along the top-left of the cap
  SetHex(cr, 0xffffff, 0.9);
  cairo_set_line_width(cr, 1.3);
  cairo_move_to(cr, open_left ? x0 + 3 : 0, 3.6);
  cairo_line_to(cr, open_right ? x1 - 10 : 48, 3.6);
  cairo_stroke(cr);
}

}  // namespace

void DrawTerrain(cairo_t* cr, Set s, int mask) {
  SetLook lk = LookOf(s);
  bool up = mask & kUp, right = mask & kRight, down = mask & kDown, left = mask & kLeft;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kW, kW);
  cairo_clip(cr);
  // Body: inset 2 px on open sides, pushed past the cell on joined sides so
  // its outline only shows where the piece really ends.
  double x0 = left ? -4 : 1.5, x1 = right ? 52 : 46.5;
  double y0 = up ? -4 : 4, y1 = down ? 52 : 46.5;
  double r = 8;
  double tl = (!up && !left) ? r : 0, tr = (!up && !right) ? r : 0;
  double br = (!down && !right) ? r : 0, bl = (!down && !left) ? r : 0;
  CornerRect(cr, x0, y0, x1, y1, tl, tr, br, bl);
  cairo_path_t* body = cairo_copy_path(cr);
  SetHex(cr, s == Set::kStone ? pal::kStoneDark : lk.base);
  cairo_fill(cr);

  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
  DrawTexture(cr, s, mask);
  // light from the top left, shade toward the bottom right of open sides
  if (!left) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + 6, 0);
    AddStop(g, 0, 0xffffff, 0.22);
    AddStop(g, 1, 0xffffff, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  if (!right) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x1, 0, x1 - 7, 0);
    AddStop(g, 0, 0x000000, 0.3);
    AddStop(g, 1, 0x000000, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  if (!down) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y1 - 8);
    AddStop(g, 0, 0x000000, 0.35);
    AddStop(g, 1, 0x000000, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  cairo_restore(cr);

  cairo_append_path(cr, body);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_path_destroy(body);

  if (!up) SnowCap(cr, !left, !right, lk.frost_cap, static_cast<int>(s) * 1.3);
  cairo_restore(cr);
}

}  // namespace gfx::tiles
