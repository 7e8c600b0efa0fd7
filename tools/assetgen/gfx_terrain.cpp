// gfx_terrain.cpp - the joining terrain sets of the tile strip: snowy
// ground, stone wall, frozen rock, timber beams and cave rock, each piece
// outlined only on its open sides and capped with snow where its top is open.
#include <array>
#include <cmath>
#include <string>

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
      // Layered soil: soft strata that run across the cells, fine grit and
      // a few low-contrast stones, so a big bank does not read as a grid.
      for (int band = 0; band < 4; ++band) {
        double y = 6 + band * 12 + 2 * std::sin(band * 1.7);
        SetHex(cr, band % 2 ? lk.dark : lk.light, 0.16);
        cairo_move_to(cr, -2, y);
        for (int x = 0; x <= 50; x += 6)
          cairo_line_to(cr, x, y + 1.6 * std::sin((x / kW) * 2 * M_PI * 2 + band));
        cairo_line_to(cr, 50, y + 5);
        cairo_line_to(cr, -2, y + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      for (int i = 0; i < 22; ++i) {
        SetHex(cr, i % 3 ? 0x3a2e3a : 0x8a7470, rng.Range(0.35, 0.6));
        cairo_rectangle(cr, rng.Range(4, 43), rng.Range(8, 44), 1.2, 1.2);
        cairo_fill(cr);
      }
      for (int i = 0; i < 3; ++i) {
        double px = rng.Range(9, 39), py = rng.Range(16, 40), r = rng.Range(1.5, 2.6);
        Ellipse(cr, px, py, r * 1.35, r);
        SetHex(cr, i % 2 ? 0x76666c : 0x6a6274);
        cairo_fill_preserve(cr);
        SetHex(cr, 0x2c2433, 0.5);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        Ellipse(cr, px - r * 0.4, py - r * 0.4, r * 0.45, r * 0.3);
        SetHex(cr, 0xb8b0c0, 0.5);
        cairo_fill(cr);
      }
      // frozen grass peeking out under the snow of an open top
      if (!(mask & kUp)) {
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
