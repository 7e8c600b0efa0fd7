// gfx_tiles.cpp - the tile strip (120 cells of 48 x 48): joining terrain
// sets, single solids, ice and its cracks, snowmen, firs, the exit door,
// ledges, start markers, the sack and the decorations; plus the block and
// sack pictures that share their drawings.
#include <array>
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "registry.h"

namespace gfx {
namespace {

constexpr double kW = kCell;

// Joining masks: a set bit means the neighbour on that side is the same set.
constexpr int kUp = 1, kRight = 2, kDown = 4, kLeft = 8;

enum class Set { kGround, kStone, kRock, kBeams, kCave };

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
      return {0x7289a8, 0x4f6584, 0xa9c3dc, false};
    case Set::kBeams:
      return {pal::kWood, pal::kWoodDark, 0xc08458, false};
    case Set::kCave:
      return {0x26385e, 0x17233f, 0x3d5a8a, true};
  }
  return {0, 0, 0, false};
}

// Texture of each set. Everything that crosses a cell edge repeats every
// 48 px, so joined pieces run on without a seam.
void DrawTexture(cairo_t* cr, Set s, int mask) {
  SetLook lk = LookOf(s);
  Rng rng(1000 + static_cast<int>(s) * 37 + mask);
  switch (s) {
    case Set::kGround: {
      // Layered soil with pebbles and a few roots.
      for (int band = 0; band < 4; ++band) {
        double y = 6 + band * 12 + 2 * std::sin(band * 1.7);
        SetHex(cr, band % 2 ? lk.dark : lk.light, 0.22);
        cairo_move_to(cr, -2, y);
        for (int x = 0; x <= 50; x += 6)
          cairo_line_to(cr, x, y + 1.6 * std::sin((x / kW) * 2 * M_PI * 2 + band));
        cairo_line_to(cr, 50, y + 5);
        cairo_line_to(cr, -2, y + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      for (int i = 0; i < 6; ++i) {
        double px = rng.Range(7, 41), py = rng.Range(14, 42), r = rng.Range(1.6, 3.2);
        Ellipse(cr, px, py, r * 1.3, r);
        SetHex(cr, i % 2 ? 0x8a7a80 : 0x6f6a7e);
        cairo_fill_preserve(cr);
        SetHex(cr, 0x2c2433, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        Ellipse(cr, px - r * 0.4, py - r * 0.4, r * 0.45, r * 0.3);
        SetHex(cr, 0xc8c0d0, 0.7);
        cairo_fill(cr);
      }
      SetHex(cr, 0x2f2530, 0.55);
      cairo_set_line_width(cr, 1);
      for (int i = 0; i < 2; ++i) {
        double rx = rng.Range(10, 38), ry = rng.Range(16, 30);
        cairo_move_to(cr, rx, ry);
        cairo_curve_to(cr, rx + 3, ry + 4, rx - 2, ry + 7, rx + 2, ry + 10);
        cairo_stroke(cr);
      }
      break;
    }
    case Set::kStone: {
      // Masonry: courses of 12 px, bricks of 24 px, alternate courses offset.
      static const double tone[4][3] = {
          {0.0, 0.08, -0.06}, {0.05, -0.05, 0.0}, {-0.07, 0.03, 0.06}, {0.02, -0.04, 0.07}};
      for (int row = 0; row < 4; ++row) {
        double y = row * 12;
        double off = (row % 2) ? -12 : 0;
        for (int b = 0; b < 3; ++b) {
          double x = off + b * 24;
          int key = static_cast<int>(std::fmod(x + 48, 48) / 24) % 2;
          double t = tone[row][key + (row % 2)];
          Rgb face =
              t >= 0 ? MixHex(pal::kStone, 0xa0afc4, t * 3) : MixHex(pal::kStone, 0x3a4659, -t * 3);
          RoundRect(cr, x + 1, y + 1, 22, 10, 2.5);
          SetRgb(cr, face);
          cairo_fill(cr);
          // light on the top and left of each brick, shade bottom right
          SetHex(cr, 0xb4c0d2, 0.55);
          cairo_rectangle(cr, x + 2, y + 1.5, 20, 1.5);
          cairo_rectangle(cr, x + 1.5, y + 2, 1.5, 8);
          cairo_fill(cr);
          SetHex(cr, 0x323c4e, 0.5);
          cairo_rectangle(cr, x + 2, y + 9.5, 20.5, 1.5);
          cairo_rectangle(cr, x + 21.5, y + 2.5, 1.5, 8);
          cairo_fill(cr);
        }
      }
      break;
    }
    case Set::kRock: {
      // Glacial rock: a skewed lattice of facets that repeats every 48 px
      // and runs across the cell edges, so a wall shows no grid of cells.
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
              Rgb c = f > 0 ? MixHex(lk.base, lk.light, f * 2.5) : MixHex(lk.base, lk.dark, -f * 3);
              SetRgb(cr, c);
              cairo_fill_preserve(cr);
              SetHex(cr, 0x3b4d68, 0.6);
              cairo_set_line_width(cr, 1);
              cairo_stroke(cr);
              // icy edge along the facet's top and left
              cairo_move_to(cr, q[3][0] + ox + 1, q[3][1] + oy - 1);
              cairo_line_to(cr, q[0][0] + ox + 1, q[0][1] + oy + 1);
              cairo_line_to(cr, q[1][0] + ox - 1, q[1][1] + oy + 1);
              SetHex(cr, pal::kIce1, 0.6);
              cairo_set_line_width(cr, 1.2);
              cairo_stroke(cr);
            }
      SetHex(cr, 0xffffff, 0.9);
      for (int i = 0; i < 3; ++i) {
        double gx = rng.Range(8, 40), gy = rng.Range(10, 40);
        cairo_arc(cr, gx, gy, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
    }
    case Set::kBeams: {
      // Three horizontal logs per cell.
      for (int i = 0; i < 3; ++i) {
        double y = i * 16;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 16);
        AddStop(g, 0, 0xc4875a);
        AddStop(g, 0.35, pal::kWood);
        AddStop(g, 0.8, pal::kWoodMid);
        AddStop(g, 1, pal::kWoodDark);
        cairo_rectangle(cr, -4, y + 0.5, 56, 15);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        SetHex(cr, 0x4a2e1c);
        cairo_rectangle(cr, -4, y + 15, 56, 1.5);
        cairo_fill(cr);
        // grain, periodic in 48
        SetHex(cr, pal::kWoodDark, 0.55);
        cairo_set_line_width(cr, 0.9);
        for (int k = 0; k < 2; ++k) {
          double gy = y + 5 + k * 5;
          cairo_move_to(cr, -2, gy);
          for (int x = 0; x <= 50; x += 4)
            cairo_line_to(cr, x, gy + 0.9 * std::sin(x / kW * 2 * M_PI * (2 + k) + i));
          cairo_stroke(cr);
        }
        // a knot
        Ellipse(cr, 12 + i * 13, y + 8, 2.2, 1.4);
        SetHex(cr, pal::kWoodDark, 0.8);
        cairo_fill(cr);
      }
      // cut log ends where a side is open
      for (int side = 0; side < 2; ++side) {
        bool open = side == 0 ? !(mask & kLeft) : !(mask & kRight);
        if (!open) continue;
        double cx = side == 0 ? 6 : 42;
        for (int i = 0; i < 3; ++i) {
          double cy = i * 16 + 8;
          Ellipse(cr, cx, cy, 4.5, 7);
          SetHex(cr, 0xd9a66f);
          cairo_fill_preserve(cr);
          SetHex(cr, pal::kWoodDark);
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
          Ellipse(cr, cx, cy, 2.2, 3.6);
          SetHex(cr, 0xa46a43, 0.9);
          cairo_set_line_width(cr, 0.8);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case Set::kCave: {
      static const double blobs[][3] = {
          {12, 14, 9}, {34, 10, 8}, {26, 30, 11}, {8, 38, 7}, {42, 38, 6}};
      for (const auto& b : blobs) {
        Ellipse(cr, b[0], b[1], b[2], b[2] * 0.75);
        SetHex(cr, 0x2f4672, 0.7);
        cairo_fill(cr);
        Ellipse(cr, b[0] - b[2] * 0.25, b[1] - b[2] * 0.25, b[2] * 0.5, b[2] * 0.3);
        SetHex(cr, 0x3f5f92, 0.6);
        cairo_fill(cr);
      }
      // small glowing crystals
      for (int i = 0; i < 2; ++i) {
        double cx = rng.Range(10, 38), cy = rng.Range(16, 38);
        cairo_move_to(cr, cx, cy - 5);
        cairo_line_to(cr, cx + 2.5, cy);
        cairo_line_to(cr, cx, cy + 4);
        cairo_line_to(cr, cx - 2.5, cy);
        cairo_close_path(cr);
        SetHex(cr, pal::kIce3);
        cairo_fill_preserve(cr);
        SetHex(cr, 0x10203a);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 0.8, cy - 3);
        cairo_line_to(cr, cx - 1.3, cy);
        SetHex(cr, 0xffffff, 0.9);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
      }
      break;
    }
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

// Small snow cap sitting on top of a single solid between x0 and x1.
void LittleCap(cairo_t* cr, double x0, double x1, double y, double depth) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0 - 1, y + 2);
  cairo_curve_to(cr, x0 - 1, y - 2, x0 + 2, y - 3, x0 + 6, y - 3);
  cairo_line_to(cr, x1 - 6, y - 3);
  cairo_curve_to(cr, x1 - 2, y - 3, x1 + 1, y - 2, x1 + 1, y + 2);
  double w = x1 - x0;
  for (int i = 8; i >= 0; --i) {
    double x = x0 + w * i / 8.0;
    cairo_line_to(cr, x, y + depth * (0.55 + 0.45 * std::sin(i * 1.9)));
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 3, 0, y + depth);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kSnowShade);
  FillOutlinedPattern(cr, g, 1.5);
  cairo_pattern_destroy(g);
}

void DrawCrate(cairo_t* cr) {
  RoundRect(cr, 3, 6, 42, 40, 3);
  FillOutlined(cr, pal::kWoodMid, 2);
  SetHex(cr, pal::kWood);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 8, 10 + i * 11.5, 32, 9.5);
    cairo_fill(cr);
  }
  SetHex(cr, 0xc4875a, 0.8);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 8, 10 + i * 11.5, 32, 1.5);
    cairo_fill(cr);
  }
  // cross brace and frame
  SetHex(cr, pal::kWoodDark);
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, 9, 41);
  cairo_line_to(cr, 39, 11);
  cairo_stroke(cr);
  SetHex(cr, 0xb27650);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 9, 41);
  cairo_line_to(cr, 39, 11);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  SetHex(cr, pal::kOutline);
  cairo_rectangle(cr, 7.5, 9.5, 33, 33);
  cairo_stroke(cr);
  SetHex(cr, 0xd8d8e0);
  for (double nx : {6.0, 42.0})
    for (double ny : {9.0, 43.0}) {
      cairo_arc(cr, nx, ny, 1.2, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  LittleCap(cr, 3, 45, 7, 6);
}

void DrawBoulder(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 40);
  cairo_curve_to(cr, 1, 26, 8, 9, 24, 8);
  cairo_curve_to(cr, 40, 8, 47, 24, 45, 40);
  cairo_curve_to(cr, 44, 46, 38, 47, 24, 47);
  cairo_curve_to(cr, 10, 47, 5, 46, 4, 40);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(16, 18, 2, 22, 26, 30);
  AddStop(g, 0, 0x9aa8bc);
  AddStop(g, 0.6, pal::kStone);
  AddStop(g, 1, pal::kStoneDark);
  FillOutlinedPattern(cr, g, 2);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kStoneLine, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 30, 22);
  cairo_line_to(cr, 34, 31);
  cairo_line_to(cr, 31, 38);
  cairo_move_to(cr, 14, 32);
  cairo_line_to(cr, 19, 36);
  cairo_stroke(cr);
  // a thick rounded cap of snow
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 22);
  cairo_curve_to(cr, 8, 10, 16, 5, 24, 5);
  cairo_curve_to(cr, 33, 5, 41, 10, 43, 21);
  cairo_curve_to(cr, 39, 19, 37, 23, 33, 20);
  cairo_curve_to(cr, 29, 18, 27, 22, 22, 19);
  cairo_curve_to(cr, 17, 17, 14, 23, 10, 21);
  cairo_curve_to(cr, 8, 20, 7, 22, 6, 22);
  cairo_close_path(cr);
  g = cairo_pattern_create_linear(0, 5, 0, 22);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kSnowShade);
  FillOutlinedPattern(cr, g, 1.5);
  cairo_pattern_destroy(g);
}

void DrawIce(cairo_t* cr, int crack) {
  RoundRect(cr, 1.5, 1.5, 45, 45, 5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 48, 48);
  AddStop(g, 0, pal::kIce1);
  AddStop(g, 0.45, pal::kIce2);
  AddStop(g, 1, pal::kIce3);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kIceEdge);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // bevel: bright top-left, deeper bottom-right
  RoundRect(cr, 5, 5, 38, 38, 3);
  SetHex(cr, 0xffffff, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  SetHex(cr, 0xffffff, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 4, 40);
  cairo_line_to(cr, 4, 8);
  cairo_curve_to(cr, 4, 5, 5, 4, 8, 4);
  cairo_line_to(cr, 40, 4);
  cairo_stroke(cr);
  SetHex(cr, pal::kIceEdge, 0.6);
  cairo_move_to(cr, 44, 10);
  cairo_line_to(cr, 44, 40);
  cairo_curve_to(cr, 44, 43, 43, 44, 40, 44);
  cairo_line_to(cr, 10, 44);
  cairo_stroke(cr);
  // glints
  SetHex(cr, 0xffffff, 0.85);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, 11, 22);
  cairo_line_to(cr, 22, 11);
  cairo_move_to(cr, 12, 30);
  cairo_line_to(cr, 30, 12);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 30, 38);
  cairo_line_to(cr, 38, 30);
  cairo_stroke(cr);
  if (crack == 0) return;
  // cracks grow from the point where the hero stands (top middle)
  struct Seg {
    double x0, y0, x1, y1;
  };
  static const Seg stage1[] = {{24, 2, 22, 12}, {22, 12, 27, 20}, {22, 12, 14, 16}};
  static const Seg stage2[] = {
      {27, 20, 24, 31}, {27, 20, 36, 24}, {14, 16, 8, 25}, {24, 31, 17, 36}};
  static const Seg stage3[] = {{24, 31, 27, 46}, {36, 24, 46, 22}, {8, 25, 2, 30},
                               {17, 36, 10, 46}, {36, 24, 38, 36}, {22, 12, 32, 6}};
  auto draw = [&](const Seg* segs, int n) {
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < n; ++i) {
        cairo_move_to(cr, segs[i].x0 + (pass ? 0 : 0.8), segs[i].y0 + (pass ? 0 : 0.8));
        cairo_line_to(cr, segs[i].x1 + (pass ? 0 : 0.8), segs[i].y1 + (pass ? 0 : 0.8));
      }
      if (pass == 0)
        SetHex(cr, 0xffffff, 0.9);
      else
        SetHex(cr, 0x174a70);
      cairo_set_line_width(cr, pass ? 1.5 : 1.2);
      cairo_stroke(cr);
    }
  };
  draw(stage1, 3);
  if (crack >= 2) draw(stage2, 4);
  if (crack >= 3) {
    draw(stage3, 6);
    // chipped-out shards
    cairo_move_to(cr, 22, 12);
    cairo_line_to(cr, 27, 20);
    cairo_line_to(cr, 20, 19);
    cairo_close_path(cr);
    cairo_move_to(cr, 36, 24);
    cairo_line_to(cr, 38, 36);
    cairo_line_to(cr, 32, 30);
    cairo_close_path(cr);
    SetHex(cr, 0x2f86b8, 0.75);
    cairo_fill(cr);
  }
}

void DrawChimney(cairo_t* cr) {
  RoundRect(cr, 5, 6, 38, 41, 2);
  FillOutlined(cr, 0x7a3a32, 2);
  for (int row = 0; row < 5; ++row) {
    double y = 8 + row * 8;
    double off = (row % 2) ? 0 : 6;
    for (int b = -1; b < 3; ++b) {
      double x = 7 + off + b * 12;
      double xa = std::max(x, 7.0), xb = std::min(x + 11, 41.0);
      if (xb - xa < 2) continue;
      RoundRect(cr, xa, y, xb - xa, 6.5, 1.2);
      SetRgb(cr, MixHex(0xa8503f, 0xc26a55, ((row + b + 3) % 3) * 0.35));
      cairo_fill(cr);
      SetHex(cr, 0xe09a80, 0.5);
      cairo_rectangle(cr, xa + 0.5, y + 0.5, xb - xa - 1, 1.2);
      cairo_fill(cr);
    }
  }
  // stone crown
  RoundRect(cr, 2, 3, 44, 7, 2);
  FillOutlined(cr, 0x8795ab, 1.5);
  LittleCap(cr, 2, 46, 3.5, 5);
}

void DrawPillar(cairo_t* cr) {
  RoundRect(cr, 11, 8, 26, 34, 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(11, 0, 37, 0);
  AddStop(g, 0, 0x9aa8bc);
  AddStop(g, 0.35, 0x8291a8);
  AddStop(g, 1, pal::kStoneDark);
  FillOutlinedPattern(cr, g, 1.8);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kStoneDark, 0.7);
  cairo_set_line_width(cr, 1.2);
  for (double x : {18.0, 24.0, 30.0}) {
    cairo_move_to(cr, x, 12);
    cairo_line_to(cr, x, 39);
  }
  cairo_stroke(cr);
  RoundRect(cr, 6, 40, 36, 7, 2);
  FillOutlined(cr, pal::kStone, 1.8);
  RoundRect(cr, 6, 4, 36, 7, 2);
  FillOutlined(cr, pal::kStone, 1.8);
  LittleCap(cr, 6, 42, 4.5, 5);
}

void DrawHayBale(cairo_t* cr) {
  RoundRect(cr, 3, 9, 42, 37, 9);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 9, 0, 46);
  AddStop(g, 0, 0xe5c26a);
  AddStop(g, 0.6, 0xc99a45);
  AddStop(g, 1, 0x94682c);
  FillOutlinedPattern(cr, g, 2);
  cairo_pattern_destroy(g);
  Rng rng(89);
  SetHex(cr, 0x8a5f28, 0.7);
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i < 26; ++i) {
    double x = rng.Range(6, 42), y = rng.Range(14, 43);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.Range(-3, 3), y + rng.Range(2, 4));
  }
  cairo_stroke(cr);
  SetHex(cr, 0xf7e2a0, 0.7);
  for (int i = 0; i < 12; ++i) {
    double x = rng.Range(6, 42), y = rng.Range(14, 40);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.Range(-2, 2), y + rng.Range(2, 3));
  }
  cairo_stroke(cr);
  // twine
  SetHex(cr, pal::kScarf);
  cairo_set_line_width(cr, 2);
  for (double x : {15.0, 33.0}) {
    cairo_move_to(cr, x, 10);
    cairo_line_to(cr, x, 45);
  }
  cairo_stroke(cr);
  LittleCap(cr, 4, 44, 10, 7);
}

void DrawChest(cairo_t* cr) {
  // lid
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 22);
  cairo_curve_to(cr, 3, 10, 10, 8, 24, 8);
  cairo_curve_to(cr, 38, 8, 45, 10, 45, 22);
  cairo_close_path(cr);
  FillOutlined(cr, pal::kWood, 2);
  RoundRect(cr, 3, 22, 42, 24, 2);
  FillOutlined(cr, pal::kWoodMid, 2);
  SetHex(cr, pal::kWoodDark, 0.6);
  cairo_set_line_width(cr, 1);
  for (double y : {30.0, 38.0}) {
    cairo_move_to(cr, 5, y);
    cairo_line_to(cr, 43, y);
  }
  cairo_stroke(cr);
  // iron bands
  for (double x : {9.0, 35.0}) {
    cairo_rectangle(cr, x, 10, 5, 36);
    FillOutlined(cr, 0x5a677c, 1.2);
    SetHex(cr, 0xb4c0d2, 0.7);
    cairo_rectangle(cr, x + 1, 11, 1.2, 34);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 3, 20.5, 42, 4);
  FillOutlined(cr, 0x5a677c, 1.2);
  // gold lock
  RoundRect(cr, 20, 20, 8, 10, 2);
  FillOutlined(cr, 0xf0c040, 1.2);
  SetHex(cr, pal::kOutline);
  cairo_arc(cr, 24, 24.5, 1.3, 0, 2 * M_PI);
  cairo_fill(cr);
  LittleCap(cr, 6, 42, 9.5, 5);
}

// Snowman, frame 0 idle, then raise the twig arm, tip the hat, wave and settle.
void DrawSnowman(cairo_t* cr, int f) {
  static const double arm_angle[6] = {0.35, -0.3, -0.95, -1.2, -0.7, 0.05};
  static const double hat_lift[6] = {0, 0, 1.5, 3.5, 2, 0.5};
  static const double hat_tilt[6] = {0, 0, -0.12, -0.3, -0.18, 0};
  static const double lean[6] = {0, -0.5, -1, -1, -0.5, 0};
  double hx = 24 + lean[f];
  // a touch smaller than the cell so the lifted hat stays inside it
  cairo_save(cr);
  cairo_translate(cr, 24, 47);
  cairo_scale(cr, 0.94, 0.94);
  cairo_translate(cr, -24, -47);
  // left arm, fixed
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 2.6);
  cairo_move_to(cr, 13, 28);
  cairo_line_to(cr, 4, 22);
  cairo_move_to(cr, 7, 24);
  cairo_line_to(cr, 5, 19);
  cairo_stroke(cr);
  SetHex(cr, pal::kWoodMid);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, 13, 28);
  cairo_line_to(cr, 4, 22);
  cairo_move_to(cr, 7, 24);
  cairo_line_to(cr, 5, 19);
  cairo_stroke(cr);
  // body
  auto ball = [&](double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05);
    AddStop(g, 0, 0xffffff);
    AddStop(g, 0.6, pal::kSnow);
    AddStop(g, 1, pal::kSnowShade);
    FillOutlinedPattern(cr, g, 1.6);
    cairo_pattern_destroy(g);
  };
  ball(24, 36, 11);
  ball(hx, 19.5, 8);
  // buttons
  SetHex(cr, pal::kOutline);
  for (double y : {31.0, 37.0}) {
    cairo_arc(cr, 24, y, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // scarf
  RoundRect(cr, hx - 8, 25, 16, 4, 2);
  FillOutlined(cr, pal::kScarf, 1.2);
  cairo_rectangle(cr, hx + 3, 27, 4, 8);
  FillOutlined(cr, pal::kScarf, 1.2);
  // face
  SetHex(cr, pal::kOutline);
  cairo_arc(cr, hx - 3, 18, 1.3, 0, 2 * M_PI);
  cairo_arc(cr, hx + 3, 18, 1.3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_move_to(cr, hx, 20);
  cairo_line_to(cr, hx + 6, 21.5);
  cairo_line_to(cr, hx, 22);
  cairo_close_path(cr);
  SetHex(cr, 0xf08a2a);
  cairo_fill_preserve(cr);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  SetHex(cr, pal::kOutline, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_arc(cr, hx, 21.5, 3.5, 0.3, M_PI - 0.3);
  cairo_stroke(cr);
  // right twig arm: rises, holds the hat brim at the top of the motion
  double ax = 35, ay = 28;
  double a = arm_angle[f];
  double ex = ax + 11 * std::cos(a), ey = ay + 11 * std::sin(a);
  for (int pass = 0; pass < 2; ++pass) {
    SetHex(cr, pass ? pal::kWoodMid : pal::kOutline);
    cairo_set_line_width(cr, pass ? 1.4 : 2.6);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, ex, ey);
    double mx = ax + 7 * std::cos(a), my = ay + 7 * std::sin(a);
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, mx + 4 * std::cos(a - 0.9), my + 4 * std::sin(a - 0.9));
    cairo_stroke(cr);
  }
  // top hat
  cairo_save(cr);
  cairo_translate(cr, hx, 12.5 - hat_lift[f]);
  cairo_rotate(cr, hat_tilt[f]);
  RoundRect(cr, -6, -10, 12, 10, 1.5);
  FillOutlined(cr, 0x2a2f3f, 1.4);
  cairo_rectangle(cr, -6, -4, 12, 2.5);
  SetHex(cr, pal::kBerry);
  cairo_fill(cr);
  RoundRect(cr, -9.5, -1, 19, 3, 1.5);
  FillOutlined(cr, 0x2a2f3f, 1.4);
  SetHex(cr, 0xffffff, 0.25);
  cairo_rectangle(cr, -4.5, -9, 1.5, 5);
  cairo_fill(cr);
  // a little snow on the hat's crown
  Ellipse(cr, -1, -10, 5, 1.6);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// Snowy fir; frame 1 leans a touch and sheds a puff of snow.
void DrawTree(cairo_t* cr, int f) {
  double sway = f ? 1.5 : 0;
  // trunk
  cairo_rectangle(cr, 21, 38, 6, 9);
  FillOutlined(cr, pal::kWoodDark, 1.4);
  for (int tier = 0; tier < 3; ++tier) {
    double top = 2 + tier * 11;
    double base = top + 18;
    double half = 9 + tier * 5.5;
    double dx = sway * (3 - tier) / 3.0;
    cairo_new_path(cr);
    cairo_move_to(cr, 24 + dx * 1.3, top);
    cairo_curve_to(cr, 24 + half * 0.4 + dx, top + 6, 24 + half * 0.8 + dx, base - 4,
                   24 + half + dx, base);
    cairo_curve_to(cr, 24 + half * 0.4 + dx, base + 2.5, 24 - half * 0.4 + dx, base + 2.5,
                   24 - half + dx, base);
    cairo_curve_to(cr, 24 - half * 0.8 + dx, base - 4, 24 - half * 0.4 + dx, top + 6, 24 + dx * 1.3,
                   top);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(24 - half, 0, 24 + half, 0);
    AddStop(g, 0, 0x3d8a63);
    AddStop(g, 0.5, pal::kPine);
    AddStop(g, 1, pal::kPineDark);
    FillOutlinedPattern(cr, g, 1.6);
    cairo_pattern_destroy(g);
    // snow on the tier: a drape along its upper slope
    cairo_new_path(cr);
    cairo_move_to(cr, 24 + dx * 1.3, top + 0.8);
    cairo_curve_to(cr, 24 - half * 0.45 + dx, top + 6, 24 - half * 0.75 + dx, base - 6,
                   24 - half * 0.9 + dx, base - 2.5);
    cairo_curve_to(cr, 24 - half * 0.5 + dx, base - 4, 24 - half * 0.1 + dx, base - 1.5,
                   24 + half * 0.25 + dx, base - 4.5);
    cairo_curve_to(cr, 24 + half * 0.5 + dx, base - 6, 24 + half * 0.7 + dx, base - 3,
                   24 + half * 0.85 + dx, base - 3);
    cairo_curve_to(cr, 24 + half * 0.5 + dx, top + 8, 24 + half * 0.3 + dx, top + 4, 24 + dx * 1.3,
                   top + 0.8);
    cairo_close_path(cr);
    g = cairo_pattern_create_linear(0, top, 0, base);
    AddStop(g, 0, 0xffffff);
    AddStop(g, 1, pal::kSnowShade);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  if (f) {
    // the puff shaken loose
    SetHex(cr, pal::kSnow, 0.95);
    for (const auto& p : {std::array<double, 3>{38, 30, 2.2},
                          {41, 35, 1.6},
                          {36, 37, 1.3},
                          std::array<double, 3>{43, 28, 1.2},
                          {40, 41, 1.0}}) {
      cairo_arc(cr, p[0], p[1], p[2], 0, 2 * M_PI);
      cairo_fill(cr);
    }
    SetHex(cr, pal::kSnowShade, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_arc(cr, 38, 30, 2.2, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
}

// The exit: a lit cabin door in a snowy stone arch. open 0 is closed, 1..6
// swing the door inward, spilling more and more warm light.
void DrawExit(cairo_t* cr, int open) {
  // arch of stone
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 47);
  cairo_line_to(cr, 3, 20);
  cairo_arc(cr, 24, 20, 21, M_PI, 2 * M_PI);
  cairo_line_to(cr, 45, 47);
  cairo_close_path(cr);
  FillOutlined(cr, pal::kStone, 2);
  SetHex(cr, pal::kStoneDark, 0.9);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 7; ++i) {
    double a = M_PI + i * M_PI / 6;
    cairo_move_to(cr, 24 + 15 * std::cos(a), 20 + 15 * std::sin(a));
    cairo_line_to(cr, 24 + 21 * std::cos(a), 20 + 21 * std::sin(a));
  }
  for (double y : {28.0, 37.0}) {
    cairo_move_to(cr, 3, y);
    cairo_line_to(cr, 9, y);
    cairo_move_to(cr, 39, y);
    cairo_line_to(cr, 45, y);
  }
  cairo_stroke(cr);
  // doorway
  cairo_new_path(cr);
  cairo_move_to(cr, 9, 47);
  cairo_line_to(cr, 9, 21);
  cairo_arc(cr, 24, 21, 15, M_PI, 2 * M_PI);
  cairo_line_to(cr, 39, 47);
  cairo_close_path(cr);
  cairo_path_t* doorway = cairo_copy_path(cr);
  double light = open / 6.0;
  cairo_pattern_t* g = cairo_pattern_create_radial(24, 32, 2, 24, 32, 24);
  AddStop(g, 0, 0xfff4c8);
  AddStop(g, 0.5, pal::kWindow);
  AddStop(g, 1, pal::kLamp);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // the door, hinged on the left, narrowing as it swings in
  cairo_save(cr);
  cairo_append_path(cr, doorway);
  cairo_clip(cr);
  double w = 30 * std::cos(light * 1.35);
  if (w > 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 47);
    cairo_line_to(cr, 9, 6);
    cairo_line_to(cr, 9 + w, 6 + light * 3);
    cairo_line_to(cr, 9 + w, 47 - light * 2);
    cairo_close_path(cr);
    cairo_pattern_t* dg = cairo_pattern_create_linear(9, 0, 9 + w, 0);
    AddStop(dg, 0, open ? pal::kWoodDark : 0xb07448);
    AddStop(dg, 1, open ? pal::kWoodMid : pal::kWoodMid);
    cairo_set_source(cr, dg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(dg);
    SetHex(cr, pal::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SetHex(cr, pal::kWoodDark, 0.8);
    cairo_set_line_width(cr, 1);
    for (int k = 1; k < 4; ++k) {
      double x = 9 + w * k / 4.0;
      cairo_move_to(cr, x, 6 + light * 3 * k / 4.0);
      cairo_line_to(cr, x, 47);
    }
    cairo_stroke(cr);
    // the door's little lit window and its latch turn with it
    double k = w / 30;
    RoundRect(cr, 9 + 10 * k, 17 + light * 1.2, 10 * k, 9 - light, 2 * k);
    SetHex(cr, open ? 0xb08a40 : pal::kWindow);
    cairo_fill_preserve(cr);
    SetHex(cr, pal::kOutline);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_move_to(cr, 9 + 15 * k, 17 + light * 1.2);
    cairo_line_to(cr, 9 + 15 * k, 26 - light * 0.2);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, 9 + 24 * k, 34, 1.8, 0, 2 * M_PI);
    SetHex(cr, 0xf0c040);
    cairo_fill_preserve(cr);
    SetHex(cr, pal::kOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_append_path(cr, doorway);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_path_destroy(doorway);
  // light spilling onto the threshold
  if (open) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 48, 48);
    cairo_clip(cr);
    Glow(cr, 24, 44, 10 + light * 14, pal::kWindow, 0.25 + 0.45 * light);
    cairo_restore(cr);
  }
  // snow on the arch and on the lantern hook
  cairo_new_path(cr);
  cairo_arc(cr, 24, 20, 22.5, M_PI * 1.05, M_PI * 1.95);
  cairo_arc_negative(cr, 24, 21, 18.5, M_PI * 1.9, M_PI * 1.1);
  cairo_close_path(cr);
  g = cairo_pattern_create_linear(0, -2, 0, 12);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kSnowShade);
  FillOutlinedPattern(cr, g, 1.4);
  cairo_pattern_destroy(g);
}

// Passable wooden ledge at the top of the cell: 0 left end, 1 middle, 2 right end.
void DrawLedge(cairo_t* cr, int part) {
  double x0 = part == 0 ? 2 : -4, x1 = part == 2 ? 46 : 52;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 48, 48);
  cairo_clip(cr);
  // brackets under the plank
  auto bracket = [&](double x, int dir) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 9);
    cairo_line_to(cr, x + dir * 3, 9);
    cairo_line_to(cr, x + dir * 3, 22);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kWoodDark, 1.3);
  };
  if (part == 0) bracket(8, 1);
  if (part == 2) bracket(40, -1);
  if (part == 1) {
    cairo_rectangle(cr, 22, 9, 4, 8);
    FillOutlined(cr, pal::kWoodDark, 1.3);
  }
  RoundRect(cr, x0, 2, x1 - x0, 8, 2.5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, 10);
  AddStop(g, 0, 0xc4875a);
  AddStop(g, 0.5, pal::kWood);
  AddStop(g, 1, pal::kWoodDark);
  FillOutlinedPattern(cr, g, 1.6);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kWoodDark, 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, x0 + 3, 6);
  cairo_line_to(cr, x1 - 3, 6.5);
  cairo_stroke(cr);
  // nails
  SetHex(cr, 0xd8d8e0);
  for (double nx : {part == 0 ? 6.0 : 0.0, part == 2 ? 42.0 : 0.0, 24.0})
    if (nx > 0) {
      cairo_arc(cr, nx, 6, 0.9, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  // thin line of snow on the plank
  RoundRect(cr, x0 + 1, 0.5, x1 - x0 - 2, 3, 1.5);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Editor-only start marker: a ghost of the hero with an arrow of its facing.
void DrawStartMarker(cairo_t* cr, bool right) {
  cairo_push_group(cr);
  DrawPlayerFrame(cr, right ? 12 : 13);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
  RoundRect(cr, 1, 1, 46, 46, 6);
  SetHex(cr, 0x5fe3c0, 0.9);
  cairo_set_line_width(cr, 1.5);
  const double dash[] = {4, 3};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  double d = right ? 1 : -1;
  cairo_move_to(cr, 24 + d * 10, 40);
  cairo_line_to(cr, 24 + d * 20, 40);
  cairo_line_to(cr, 24 + d * 15, 35);
  cairo_move_to(cr, 24 + d * 20, 40);
  cairo_line_to(cr, 24 + d * 15, 45);
  SetHex(cr, pal::kWindow);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

void DrawLampPost(cairo_t* cr) {
  Glow(cr, 24, 11, 20, pal::kLamp, 0.45);
  cairo_rectangle(cr, 22.5, 17, 3, 28);
  FillOutlined(cr, 0x2e3648, 1.2);
  RoundRect(cr, 18, 43, 12, 4, 1.5);
  FillOutlined(cr, 0x2e3648, 1.2);
  // lantern head
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 7);
  cairo_line_to(cr, 30, 7);
  cairo_line_to(cr, 28, 17);
  cairo_line_to(cr, 20, 17);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(24, 12, 1, 24, 12, 7);
  AddStop(g, 0, 0xfff4c8);
  AddStop(g, 1, pal::kLamp);
  FillOutlinedPattern(cr, g, 1.3);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  cairo_move_to(cr, 16, 7.5);
  cairo_line_to(cr, 24, 2);
  cairo_line_to(cr, 32, 7.5);
  cairo_close_path(cr);
  FillOutlined(cr, 0x2e3648, 1.2);
  Ellipse(cr, 24, 3.5, 6, 1.8);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
}

void DrawFence(cairo_t* cr) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 48, 48);
  cairo_clip(cr);
  for (double y : {27.0, 38.0}) {
    cairo_rectangle(cr, -2, y, 52, 4);
    FillOutlined(cr, pal::kWoodMid, 1.2);
  }
  for (double x : {6.0, 21.0, 36.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 47);
    cairo_line_to(cr, x, 19);
    cairo_line_to(cr, x + 3.5, 15);
    cairo_line_to(cr, x + 7, 19);
    cairo_line_to(cr, x + 7, 47);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kWood, 1.3);
    SetHex(cr, 0xc4875a, 0.8);
    cairo_rectangle(cr, x + 1, 19, 1.2, 27);
    cairo_fill(cr);
    Ellipse(cr, x + 3.5, 16, 3.8, 2);
    SetHex(cr, pal::kSnow);
    cairo_fill(cr);
  }
  SetHex(cr, pal::kSnow);
  cairo_rectangle(cr, -2, 26, 52, 1.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawSapling(cairo_t* cr) {
  cairo_rectangle(cr, 22.5, 36, 3, 11);
  FillOutlined(cr, pal::kWoodDark, 1);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 16);
  cairo_line_to(cr, 34, 38);
  cairo_curve_to(cr, 28, 40, 20, 40, 14, 38);
  cairo_close_path(cr);
  FillOutlined(cr, pal::kPine, 1.4);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 16.5);
  cairo_line_to(cr, 29, 27);
  cairo_curve_to(cr, 26, 26, 22, 28, 19, 27);
  cairo_close_path(cr);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  Ellipse(cr, 24, 46, 9, 2);
  SetHex(cr, pal::kSnowShade);
  cairo_fill(cr);
}

void DrawSignpost(cairo_t* cr) {
  cairo_rectangle(cr, 22, 14, 4, 33);
  FillOutlined(cr, pal::kWoodDark, 1.3);
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 12);
  cairo_line_to(cr, 36, 12);
  cairo_line_to(cr, 42, 18);
  cairo_line_to(cr, 36, 24);
  cairo_line_to(cr, 8, 24);
  cairo_close_path(cr);
  FillOutlined(cr, pal::kWood, 1.6);
  SetHex(cr, pal::kWoodDark);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 13, 18);
  cairo_line_to(cr, 31, 18);
  cairo_move_to(cr, 27, 15);
  cairo_line_to(cr, 31, 18);
  cairo_line_to(cr, 27, 21);
  cairo_stroke(cr);
  Ellipse(cr, 22, 12, 14, 2);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
}

void DrawIcicles(cairo_t* cr) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 48, 48);
  cairo_clip(cr);
  static const double sp[][2] = {{4, 14},  {11, 24}, {18, 12}, {26, 30},
                                 {33, 16}, {40, 22}, {46, 11}};
  for (const auto& s : sp) {
    cairo_new_path(cr);
    cairo_move_to(cr, s[0] - 3.5, 0);
    cairo_line_to(cr, s[0] + 3.5, 0);
    cairo_line_to(cr, s[0] + 0.3, s[1]);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(s[0] - 3, 0, s[0] + 3, 0);
    AddStop(g, 0, 0xffffff);
    AddStop(g, 0.5, pal::kIce1);
    AddStop(g, 1, pal::kIce3);
    FillOutlinedPattern(cr, g, 1.1);
    cairo_pattern_destroy(g);
  }
  cairo_rectangle(cr, -1, -1, 50, 4);
  SetHex(cr, pal::kSnow);
  cairo_fill_preserve(cr);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawLantern(cairo_t* cr) {
  Glow(cr, 24, 26, 21, pal::kLamp, 0.5);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, 24, 0);
  cairo_line_to(cr, 24, 12);
  cairo_stroke(cr);
  cairo_arc(cr, 24, 14, 3, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 16, 18);
  cairo_line_to(cr, 32, 18);
  cairo_line_to(cr, 24, 13);
  cairo_close_path(cr);
  FillOutlined(cr, 0x2e3648, 1.2);
  RoundRect(cr, 17, 18, 14, 15, 2);
  cairo_pattern_t* g = cairo_pattern_create_radial(24, 25, 1, 24, 25, 9);
  AddStop(g, 0, 0xfff4c8);
  AddStop(g, 0.6, pal::kWindow);
  AddStop(g, 1, pal::kLamp);
  FillOutlinedPattern(cr, g, 1.4);
  cairo_pattern_destroy(g);
  SetHex(cr, 0x2e3648);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, 24, 18);
  cairo_line_to(cr, 24, 33);
  cairo_stroke(cr);
  RoundRect(cr, 18, 33, 12, 3, 1);
  FillOutlined(cr, 0x2e3648, 1.2);
}

void DrawBush(cairo_t* cr) {
  static const double lobes[][3] = {{15, 36, 10}, {33, 36, 10}, {24, 30, 11}};
  for (const auto& l : lobes) {
    cairo_arc(cr, l[0], l[1], l[2], 0, 2 * M_PI);
    FillOutlined(cr, pal::kPine, 1.5);
  }
  cairo_rectangle(cr, 5, 38, 38, 9);
  SetHex(cr, pal::kPine);
  cairo_fill(cr);
  RoundRect(cr, 4, 36, 40, 11, 5);
  SetHex(cr, pal::kPineDark);
  cairo_fill_preserve(cr);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (const auto& l : lobes) {
    cairo_arc(cr, l[0], l[1], l[2] - 1, M_PI * 1.05, M_PI * 1.95);
    cairo_arc_negative(cr, l[0] + 1, l[1] + 2, l[2] - 2.5, M_PI * 1.85, M_PI * 1.15);
    cairo_close_path(cr);
    SetHex(cr, pal::kSnow);
    cairo_fill(cr);
  }
  // berries
  for (const auto& b : {std::array<double, 2>{13, 40}, {30, 39}, {22, 42}, {36, 43}}) {
    cairo_arc(cr, b[0], b[1], 1.8, 0, 2 * M_PI);
    SetHex(cr, pal::kBerry);
    cairo_fill_preserve(cr);
    SetHex(cr, pal::kOutline);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
}

bool GenerateTiles(const std::string& res) {
  // Each tile is drawn on a cell of its own, so a tile looks the same
  // wherever it sits in the strip and matches the block and sack pictures.
  Canvas strip(480, 576);
  for (int code = 1; code <= 120; ++code) {
    Canvas cell(kCell, kCell);
    DrawTile(cell.cr(), code);
    cairo_set_source_surface(strip.cr(), cell.surface(), ((code - 1) % 10) * kCell,
                             ((code - 1) / 10) * kCell);
    cairo_paint(strip.cr());
  }
  Canvas block(48, 48);
  DrawTile(block.cr(), 100);
  Canvas sack(48, 48);
  DrawTile(sack.cr(), 112);
  return WritePng(strip, Out(res, "gfx", "tiles.png")) &&
         WritePng(block, Out(res, "gfx", "block.png")) &&
         WritePng(sack, Out(res, "gfx", "sack.png"));
}

}  // namespace

void DrawBlock(cairo_t* cr) {
  cairo_save(cr);
  RoundRect(cr, 2, 2, 44, 44, 6);
  cairo_pattern_t* g = cairo_pattern_create_linear(2, 2, 46, 46);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 0.45, 0xe3eefb);
  AddStop(g, 1, 0xa9c2e2);
  FillOutlinedPattern(cr, g, 2);
  cairo_pattern_destroy(g);
  // frosty bevel: lit top and left faces, shaded bottom and right
  cairo_new_path(cr);
  cairo_move_to(cr, 5, 43);
  cairo_line_to(cr, 10, 38);
  cairo_line_to(cr, 10, 10);
  cairo_line_to(cr, 38, 10);
  cairo_line_to(cr, 43, 5);
  cairo_line_to(cr, 8, 5);
  cairo_curve_to(cr, 6, 5, 5, 6, 5, 8);
  cairo_close_path(cr);
  SetHex(cr, 0xffffff, 0.9);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 43, 5);
  cairo_line_to(cr, 38, 10);
  cairo_line_to(cr, 38, 38);
  cairo_line_to(cr, 10, 38);
  cairo_line_to(cr, 5, 43);
  cairo_line_to(cr, 40, 43);
  cairo_curve_to(cr, 42, 43, 43, 42, 43, 40);
  cairo_close_path(cr);
  SetHex(cr, 0x8aa3c8, 0.75);
  cairo_fill(cr);
  // icy core with a frost star
  RoundRect(cr, 10, 10, 28, 28, 3);
  g = cairo_pattern_create_linear(10, 10, 38, 38);
  AddStop(g, 0, pal::kIce1);
  AddStop(g, 1, pal::kIce2);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kIceEdge, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SetHex(cr, 0xffffff, 0.95);
  Snowflake(cr, 24, 24, 9, 1.6);
  SetHex(cr, pal::kIceEdge, 0.5);
  Snowflake(cr, 24.6, 24.6, 9, 0.6);
  SetHex(cr, 0xffffff);
  cairo_arc(cr, 14, 14, 1.4, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawSack(cairo_t* cr) {
  cairo_save(cr);
  // body of the sack
  cairo_new_path(cr);
  cairo_move_to(cr, 17, 15);
  cairo_curve_to(cr, 6, 20, 3, 32, 5, 40);
  cairo_curve_to(cr, 7, 47, 16, 47, 24, 47);
  cairo_curve_to(cr, 32, 47, 41, 47, 43, 40);
  cairo_curve_to(cr, 45, 32, 42, 20, 31, 15);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(16, 24, 2, 24, 32, 24);
  AddStop(g, 0, 0xd9b07a);
  AddStop(g, 0.6, 0xb48a5a);
  AddStop(g, 1, 0x7d5a36);
  FillOutlinedPattern(cr, g, 2);
  cairo_pattern_destroy(g);
  // burlap weave
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 17, 15);
  cairo_curve_to(cr, 6, 20, 3, 32, 5, 40);
  cairo_curve_to(cr, 7, 47, 16, 47, 24, 47);
  cairo_curve_to(cr, 32, 47, 41, 47, 43, 40);
  cairo_curve_to(cr, 45, 32, 42, 20, 31, 15);
  cairo_close_path(cr);
  cairo_clip(cr);
  SetHex(cr, 0x6e4e2e, 0.28);
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i < 12; ++i) {
    cairo_move_to(cr, 0, 16 + i * 3);
    cairo_line_to(cr, 48, 16 + i * 3);
  }
  for (int i = 0; i < 16; ++i) {
    cairo_move_to(cr, i * 3, 14);
    cairo_line_to(cr, i * 3, 48);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // neck and its frill
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 16);
  cairo_curve_to(cr, 14, 8, 15, 4, 13, 2);
  cairo_line_to(cr, 19, 5);
  cairo_line_to(cr, 24, 1);
  cairo_line_to(cr, 29, 5);
  cairo_line_to(cr, 35, 2);
  cairo_curve_to(cr, 33, 4, 34, 8, 30, 16);
  cairo_close_path(cr);
  FillOutlined(cr, 0xc49a66, 1.6);
  // red string with a bow
  RoundRect(cr, 15, 12.5, 18, 4, 2);
  FillOutlined(cr, pal::kScarf, 1.2);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 14.5);
  cairo_curve_to(cr, 19, 8, 15, 12, 17, 15);
  cairo_curve_to(cr, 19, 17, 22, 15, 24, 14.5);
  cairo_curve_to(cr, 29, 8, 33, 12, 31, 15);
  cairo_curve_to(cr, 29, 17, 26, 15, 24, 14.5);
  cairo_close_path(cr);
  FillOutlined(cr, pal::kScarf, 1.1);
  cairo_move_to(cr, 23, 16);
  cairo_line_to(cr, 20, 22);
  cairo_move_to(cr, 25, 16);
  cairo_line_to(cr, 28, 21);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke_preserve(cr);
  SetHex(cr, pal::kScarf);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // the block printed on the front
  cairo_save(cr);
  cairo_translate(cr, 13.5, 24.5);
  cairo_scale(cr, 0.44, 0.44);
  DrawBlock(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

void DrawTile(cairo_t* cr, int code) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (code >= 1 && code <= 16) return DrawTerrain(cr, Set::kGround, code - 1);
  if (code >= 17 && code <= 32) return DrawTerrain(cr, Set::kStone, code - 17);
  if (code >= 33 && code <= 48) return DrawTerrain(cr, Set::kRock, code - 33);
  if (code >= 55 && code <= 70) return DrawTerrain(cr, Set::kBeams, code - 55);
  if (code >= 71 && code <= 86) return DrawTerrain(cr, Set::kCave, code - 71);
  if (code >= 91 && code <= 96) return DrawSnowman(cr, code - 91);
  if (code >= 102 && code <= 107) return DrawExit(cr, code - 101);
  switch (code) {
    case 49:
      return DrawCrate(cr);
    case 50:
      return DrawBoulder(cr);
    case 51:
      return DrawIce(cr, 0);
    case 52:
      return DrawIce(cr, 1);
    case 53:
      return DrawIce(cr, 2);
    case 54:
      return DrawIce(cr, 3);
    case 87:
      return DrawChimney(cr);
    case 88:
      return DrawPillar(cr);
    case 89:
      return DrawHayBale(cr);
    case 90:
      return DrawChest(cr);
    case 98:
      return DrawTree(cr, 0);
    case 99:
      return DrawTree(cr, 1);
    case 100:
      return DrawBlock(cr);
    case 101:
      return DrawExit(cr, 0);
    case 108:
      return DrawLedge(cr, 0);
    case 109:
      return DrawLedge(cr, 1);
    case 110:
      return DrawLedge(cr, 2);
    case 111:
      return DrawStartMarker(cr, true);
    case 112:
      return DrawSack(cr);
    case 113:
      return DrawStartMarker(cr, false);
    case 114:
      return DrawLampPost(cr);
    case 115:
      return DrawFence(cr);
    case 116:
      return DrawSapling(cr);
    case 117:
      return DrawSignpost(cr);
    case 118:
      return DrawIcicles(cr);
    case 119:
      return DrawLantern(cr);
    case 120:
      return DrawBush(cr);
    default:
      return;  // 97, the invisible wall, stays empty
  }
}

ASSETGEN_REGISTER("gfx-tiles", GenerateTiles);

}  // namespace gfx
