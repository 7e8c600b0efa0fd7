// gfx_instructions.cpp - the twelve illustrations of the instruction pages
// (180 x 140 each): little boards drawn with the game's own tiles and hero,
// with motion arrows and the keys to press.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/board.h"
#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "registry.h"

namespace gfx {
namespace {

// Kept as doubles for the drawing sums, but they must stay whole numbers because they are cast to
// int for the canvas size.
constexpr double kPicW = 180, kPicH = 140;
constexpr double kC = 36;                // cell size in the illustrations: 5 x 4 cells
// Works out at 140 - 144 = -4, so the top row loses its upper 4 pixels to the picture's edge.
constexpr double kTop = kPicH - 4 * kC;  // the fourth row ends at the bottom edge

double CellX(double col) { return col * kC; }
double CellY(double row) { return kTop + row * kC; }

// Runs draw with the origin at the cell's top left corner and the scale set so that artwork made
// for a kCell square fills kC pixels. The callback is called at once, so capturing locals by
// reference is fine.
void Scaled(cairo_t* cr, double col, double row, const std::function<void()>& draw,
            double alpha = 1) {
  cairo_save(cr);
  cairo_translate(cr, CellX(col), CellY(row));
  cairo_scale(cr, kC / kCell, kC / kCell);
  // A faded sprite is drawn into a group first and blended once as a whole. Fading each shape
  // separately would let the limbs and outlines show through one another.
  if (alpha < 1) cairo_push_group(cr);
  draw();
  if (alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

// Draws over whatever is there, so a scene can put a tile on top of one that Board has laid.
void Tile(cairo_t* cr, double col, double row, int code, double alpha = 1) {
  Scaled(
      cr, col, row, [&] { DrawTile(cr, code); }, alpha);
}

// Frames are those of DrawPlayerFrame: 0 to 5 walk right, 12 stands facing right, 14 looks up, 15
// looks down. The fall takes two cells, 17 for the hero and 18 for the part above him.
void Hero(cairo_t* cr, double col, double row, int frame, double alpha = 1) {
  Scaled(
      cr, col, row, [&] { DrawPlayerFrame(cr, frame); }, alpha);
}

// Terrain from a little map: '#' snowy ground, 'S' stone wall, 'I' ice,
// 'B' a placed block, 'D' the exit door. Cells beyond the map's edges count
// as joined, as on the board.
void Board(cairo_t* cr, const std::vector<std::string>& rows) {
  // Rows may differ in length. Anything outside a row's text reads as '?', including every cell of
  // the empty rows used for sky.
  auto at = [&](int c, int r) -> char {
    if (r < 0 || r >= static_cast<int>(rows.size()) || c < 0 ||
        c >= static_cast<int>(rows[r].size()))
      return '?';
    return rows[r][c];
  };
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      char ch = rows[r][c];
      if (ch == '#' || ch == 'S') {
        // Outside cells count as joined sideways and below but not above. Ground under an empty
        // sky row therefore keeps its top edge.
        auto same = [&](int dc, int dr) {
          char n = at(c + dc, r + dr);
          return n == ch || (n == '?' && dr >= 0);
        };
        // Bits for joined neighbours: up 1, right 2, down 4, left 8. In the row "##.##" at the
        // bottom, the second cell has only down and left, so mask 12.
        int mask = (same(0, -1) ? 1 : 0) | (same(1, 0) ? 2 : 0) | (same(0, 1) ? 4 : 0) |
                   (same(-1, 0) ? 8 : 0);
        // Ground uses codes 1 to 16 and stone 17 to 32, so mask 12 gives ground tile 13.
        // Characters without a branch, such as '.', draw nothing.
        Tile(cr, c, r, (ch == '#' ? 1 : 17) + mask);
      } else if (ch == 'I') {
        Tile(cr, c, r, TileIce);
      } else if (ch == 'B') {
        Tile(cr, c, r, TileBlock);
      } else if (ch == 'D') {
        Tile(cr, c, r, TileExit);
      }
    }
}

// Warm yellow arrow with a dark outline along a quadratic curve.
void Arrow(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1,
           bool dashed = false) {
  // A quadratic curve arrives along the line from its control point to its end, which gives the
  // angle of the head.
  double a = std::atan2(y1 - cy, x1 - cx);
  // The shaft stops 7 short of the tip so that its thick end stays under the head.
  double bx = x1 - 7 * std::cos(a), by = y1 - 7 * std::sin(a);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x0, y0);
    // Cairo has only cubic curves. Putting both control points two thirds of the way from each end
    // to the quadratic one gives the same curve exactly.
    cairo_curve_to(cr, x0 + (cx - x0) * 2 / 3, y0 + (cy - y0) * 2 / 3, bx + (cx - bx) * 2 / 3,
                   by + (cy - by) * 2 / 3, bx, by);
    // Only the yellow pass is dashed, so a dashed arrow still has an unbroken dark line beneath.
    if (dashed && pass == 1) {
      const double d[] = {5, 4};
      cairo_set_dash(cr, d, 2, 0);
    }
    SetHex(cr, pass ? pal::kWindow : pal::kOutline);
    cairo_set_line_width(cr, pass ? 2.6 : 5);
    cairo_stroke(cr);
    // The dash belongs to the context and would otherwise carry over to later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, bx + 6 * std::cos(a + M_PI / 2), by + 6 * std::sin(a + M_PI / 2));
  cairo_line_to(cr, bx + 6 * std::cos(a - M_PI / 2), by + 6 * std::sin(a - M_PI / 2));
  cairo_close_path(cr);
  FillOutlined(cr, pal::kWindow, 1.6);
}

// What a key cap shows. No letters: the pages' texts name the keys in the
// player's language, so the caps carry only symbols that read the same in
// every one.
enum class Symbol { kLeft, kRight, kUp, kDown, kSpace, kEscape, kRestart };

// A small arrow head at (x, y) pointing along angle a.
void ArrowHead(cairo_t* cr, double x, double y, double a, double size) {
  cairo_move_to(cr, x + size * std::cos(a), y + size * std::sin(a));
  cairo_line_to(cr, x + size * 0.85 * std::cos(a + 2.3), y + size * 0.85 * std::sin(a + 2.3));
  cairo_line_to(cr, x + size * 0.85 * std::cos(a - 2.3), y + size * 0.85 * std::sin(a - 2.3));
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A key cap with its symbol.
void Key(cairo_t* cr, double x, double y, double w, Symbol symbol) {
  const double h = 22;
  RoundRect(cr, x, y + 2, w, h, 5);
  SetHex(cr, 0x8aa3c8);
  cairo_fill(cr);
  RoundRect(cr, x, y, w, h, 5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, 0xd4e1f3);
  FillOutlinedPattern(cr, g, 1.8);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kOutline);
  const double cx = x + w / 2, cy = y + h / 2;
  cairo_set_line_width(cr, 1.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (symbol) {
    case Symbol::kSpace: {
      // the open bracket of the space bar
      const double half = std::min(w * 0.3, 12.0);
      cairo_move_to(cr, cx - half, cy - 2);
      cairo_line_to(cr, cx - half, cy + 3);
      cairo_line_to(cr, cx + half, cy + 3);
      cairo_line_to(cr, cx + half, cy - 2);
      cairo_stroke(cr);
      break;
    }
    case Symbol::kEscape:
      // a ring broken at the top left, an arrow leaving through the break
      cairo_arc(cr, cx + 1, cy + 1, 6, -M_PI * 0.6, M_PI * 1.1);
      cairo_stroke(cr);
      cairo_move_to(cr, cx + 1, cy + 1);
      cairo_line_to(cr, cx - 5, cy - 5);
      cairo_stroke(cr);
      ArrowHead(cr, cx - 5.5, cy - 5.5, -M_PI * 0.75, 4);
      break;
    case Symbol::kRestart:
      // a turn round to the start
      cairo_arc(cr, cx, cy, 6, -M_PI * 0.3, M_PI * 1.35);
      cairo_stroke(cr);
      ArrowHead(cr, cx + 6 * std::cos(-M_PI * 0.3), cy + 6 * std::sin(-M_PI * 0.3) + 1, M_PI * 0.55,
                4);
      break;
    default: {
      const double a = symbol == Symbol::kRight  ? 0
                       : symbol == Symbol::kDown ? M_PI / 2
                       : symbol == Symbol::kLeft ? M_PI
                                                 : -M_PI / 2;
      cairo_move_to(cr, cx + 6 * std::cos(a), cy + 6 * std::sin(a));
      cairo_line_to(cr, cx + 5 * std::cos(a + 2.3), cy + 5 * std::sin(a + 2.3));
      cairo_line_to(cr, cx + 5 * std::cos(a - 2.3), cy + 5 * std::sin(a - 2.3));
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
  }
}

// A plus sign of arm `arm` and bar width `bar` centred on (x, y), filled in
// `fill` with the sprite outline round it.
void PlusSign(cairo_t* cr, double x, double y, double arm, double bar, std::uint32_t fill,
              double outline) {
  cairo_rectangle(cr, x - arm, y - bar / 2, 2 * arm, bar);
  cairo_rectangle(cr, x - bar / 2, y - arm, bar, 2 * arm);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetHex(cr, fill);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

// The plus between two keys pressed together.
void Plus(cairo_t* cr, double x, double y) { PlusSign(cr, x, y + 12, 4.5, 2.6, 0xffffff, 2.6); }

void Sparkle(cairo_t* cr, double x, double y, double r) {
  SetHex(cr, 0xffffff);
  cairo_move_to(cr, x, y - r);
  // The corners between the rays are pulled in to a quarter of r, which gives the four thin
  // points.
  cairo_line_to(cr, x + r * 0.25, y - r * 0.25);
  cairo_line_to(cr, x + r, y);
  cairo_line_to(cr, x + r * 0.25, y + r * 0.25);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x - r * 0.25, y + r * 0.25);
  cairo_line_to(cr, x - r, y);
  cairo_line_to(cr, x - r * 0.25, y - r * 0.25);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Walk(cairo_t* cr) {
  Board(cr, {"", "", "", "#####"});
  Hero(cr, 0.2, 2, 0, 0.3);
  Hero(cr, 1.2, 2, 3, 0.55);
  Hero(cr, 2.4, 2, 2);
  Arrow(cr, 124, 84, 146, 76, 170, 84);
  Key(cr, 8, 8, 26, Symbol::kLeft);
  Key(cr, 38, 8, 26, Symbol::kRight);
}

void Fall(cairo_t* cr) {
  Board(cr, {"", "", "##...", "#####"});
  Hero(cr, 0.8, 1, 0, 0.4);
  // The two halves of the fall must share a column and lie exactly one row apart, here 1.6 and
  // 0.6, or the figure splits.
  Hero(cr, 2.7, 1.6, 17);
  Hero(cr, 2.7, 0.6, 18);
  Arrow(cr, 64, 40, 104, 26, 112, 70, true);
}

void PlaceBeside(cairo_t* cr) {
  Board(cr, {"", "", "", "#####"});
  Hero(cr, 1, 2, 12);
  Tile(cr, 2, 2, 100);
  Sparkle(cr, 108, 72, 6);
  Sparkle(cr, 118, 92, 4);
  Sparkle(cr, 74, 78, 3.5);
  Key(cr, 110, 8, 62, Symbol::kSpace);
}

void Climb(cairo_t* cr) {
  Board(cr, {"", "", "", "#####"});
  Tile(cr, 2, 2, 100);
  Hero(cr, 2, 1, 14);
  Hero(cr, 0.7, 2, 12, 0.35);
  Arrow(cr, 46, 74, 46, 40, 66, 36);
  Key(cr, 98, 8, 26, Symbol::kUp);
  Plus(cr, 134, 7);
  Key(cr, 144, 8, 30, Symbol::kSpace);
}

void Bridge(cairo_t* cr) {
  Board(cr, {"", "", "", "##.##"});
  Hero(cr, 1, 2, 15);
  Tile(cr, 2, 3, 100);
  Sparkle(cr, 92, 110, 5);
  Arrow(cr, 64, 92, 80, 96, 84, 110);
  Hero(cr, 3.2, 2, 2, 0.35);
  Key(cr, 98, 8, 26, Symbol::kDown);
  Plus(cr, 134, 7);
  Key(cr, 144, 8, 30, Symbol::kSpace);
}

void Sacks(cairo_t* cr) {
  Board(cr, {"", "", "", "#####"});
  Hero(cr, 0.4, 2, 0);
  Tile(cr, 1.8, 2, 112);
  // three more blocks
  PlusSign(cr, 140, 40, 8, 5, pal::kWindow, 4);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 114 + i * 18, 62);
    cairo_scale(cr, 16.0 / 48, 16.0 / 48);
    DrawBlock(cr);
    cairo_restore(cr);
  }
}

void IceBreaks(cairo_t* cr) {
  Board(cr, {"", "", "#II##", "#..##"});
  Tile(cr, 2, 2, 54);
  Hero(cr, 2, 1, 0);
  Hero(cr, 1, 1, 0, 0.35);
  // shards falling from the breaking ice
  for (const auto& sh : {std::array<double, 2>{80, 118}, {92, 130}, {86, 110}, {100, 122}}) {
    cairo_move_to(cr, sh[0], sh[1] - 4);
    cairo_line_to(cr, sh[0] + 3, sh[1]);
    cairo_line_to(cr, sh[0], sh[1] + 4);
    cairo_line_to(cr, sh[0] - 3, sh[1]);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kIce1, 1);
  }
  // a little clock whose hand has swept a sixth of its face
  cairo_arc(cr, 154, 26, 15, 0, 2 * M_PI);
  FillOutlined(cr, 0xffffff, 2);
  cairo_move_to(cr, 154, 26);
  cairo_arc(cr, 154, 26, 13, -M_PI / 2, -M_PI / 2 + M_PI / 3);
  cairo_close_path(cr);
  SetHex(cr, pal::kWindow);
  cairo_fill(cr);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 154, 26);
  cairo_line_to(cr, 154, 16);
  cairo_move_to(cr, 154, 26);
  cairo_line_to(cr, 154 + 10 * std::cos(-M_PI / 6), 26 + 10 * std::sin(-M_PI / 6));
  cairo_stroke(cr);
}

void ExitDoor(cairo_t* cr) {
  Board(cr, {"", "", "", "#####"});
  Tile(cr, 3.6, 2, 106);
  // Drawn after the tile, so the hero stands in front of it where they overlap.
  Hero(cr, 2.5, 2, 14, 0.9);
  Hero(cr, 1.2, 2, 3, 0.35);
  Sparkle(cr, 140, 58, 5);
  Sparkle(cr, 170, 74, 3.5);
}

void PauseMenu(cairo_t* cr) {
  Board(cr, {"", "", "", "#####"});
  Hero(cr, 1, 2, 12);
  SetHex(cr, 0x000000, 0.45);
  cairo_rectangle(cr, 0, 0, kPicW, kPicH);
  cairo_fill(cr);
  RoundRect(cr, 46, 36, 112, 84, 10);
  FillOutlined(cr, 0x1c3760, 2.5);
  const double ys[] = {56, 78, 100};
  for (int i = 0; i < 3; ++i) {
    RoundRect(cr, 64, ys[i] - 5, 76, 10, 5);
    SetHex(cr, i == 0 ? 0xffff64 : 0x969696);
    cairo_fill(cr);
  }
  Sparkle(cr, 57, 56, 4);
  Key(cr, 8, 8, 36, Symbol::kEscape);
}

void Restart(cairo_t* cr) {
  Board(cr, {"", "", "", "#####"});
  Hero(cr, 0.5, 2, 12, 0.45);
  // a circular arrow around the restart key
  double cx = 116, cy = 50, r = 28;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
    SetHex(cr, pass ? pal::kWindow : pal::kOutline);
    cairo_set_line_width(cr, pass ? 3 : 6);
    cairo_stroke(cr);
  }
  double a = -M_PI * 0.35;
  double tx = cx + r * std::cos(a), ty = cy + r * std::sin(a);
  cairo_move_to(cr, tx + 8, ty + 5);
  cairo_line_to(cr, tx - 4, ty + 8);
  cairo_line_to(cr, tx + 1, ty - 5);
  cairo_close_path(cr);
  FillOutlined(cr, pal::kWindow, 1.6);
  Key(cr, cx - 16, cy - 12, 32, Symbol::kRestart);
}

void Pit(cairo_t* cr) {
  Board(cr, {"", "", "##..#", "##..#"});
  // the deadly bottom row: a dark gap with red warning stripes
  cairo_save(cr);
  // Limits the paint and the stripes to the two missing cells of the bottom row, x from 72 to 144.
  cairo_rectangle(cr, CellX(2), CellY(3), 2 * kC, kC);
  cairo_clip(cr);
  SetHex(cr, 0x0b1020);
  cairo_paint(cr);
  for (int i = -2; i < 8; ++i) {
    // Starting two stripes early and ending late lets the clip cut them at both sides, so the
    // pattern fills the whole width. They gather in one path and are filled together.
    double x = CellX(2) + i * 16, y = CellY(3);
    cairo_move_to(cr, x, y + 30);
    cairo_line_to(cr, x + 8, y + 30);
    cairo_line_to(cr, x + 14, y + 20);
    cairo_line_to(cr, x + 6, y + 20);
    cairo_close_path(cr);
  }
  SetHex(cr, pal::kScarf);
  cairo_fill(cr);
  cairo_restore(cr);
  Hero(cr, 2.5, 1.8, 17);
  Hero(cr, 2.5, 0.8, 18);
  Hero(cr, 0.8, 1, 0, 0.35);
  // a red cross over the fall
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, 150, 16);
    cairo_line_to(cr, 170, 36);
    cairo_move_to(cr, 170, 16);
    cairo_line_to(cr, 150, 36);
    SetHex(cr, pass ? 0xff6464 : pal::kOutline);
    cairo_set_line_width(cr, pass ? 4 : 8);
    cairo_stroke(cr);
  }
}

void Counter(cairo_t* cr) {
  SetHex(cr, 0x000000, 0.25);
  cairo_arc(cr, 93, 76, 48, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 90, 72, 48, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(74, 54, 4, 90, 72, 50);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 0.6, pal::kSnow);
  AddStop(g, 1, pal::kSnowShade);
  FillOutlinedPattern(cr, g, 2.5);
  cairo_pattern_destroy(g);
  // the blocks the counter keeps count of, sitting on the ball
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 58 + i * 22, 60);
    cairo_scale(cr, 20.0 / 48, 20.0 / 48);
    DrawBlock(cr);
    cairo_restore(cr);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 6, 8 + i * 26);
    cairo_scale(cr, 22.0 / 48, 22.0 / 48);
    DrawBlock(cr);
    cairo_restore(cr);
  }
}

void Picture(cairo_t* cr, void (*scene)(cairo_t*)) {
  RoundRect(cr, 1.5, 1.5, kPicW - 3, kPicH - 3, 12);
  // Clipping uses up the path, so a copy is kept to stroke the same rounded frame after the scene.
  cairo_path_t* frame = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kPicH);
  AddStop(g, 0, pal::kSkyMid);
  AddStop(g, 1, pal::kSkyLow);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // The generator starts afresh for each picture with the same seed, so all twelve share one sky.
  Rng rng(12);
  for (int i = 0; i < 14; ++i) {
    SetHex(cr, 0xffffff, rng.Range(0.3, 0.7));
    cairo_arc(cr, rng.Range(0, kPicW), rng.Range(0, kPicH * 0.6), rng.Range(0.8, 1.8), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The scene is free to run past the edges: the clip cuts it, and the restore below undoes its
  // colours, widths and transforms.
  scene(cr);
  cairo_restore(cr);
  // Stroked after the clip is lifted, or the outer half of the line would be lost. Width 3 centred
  // 1.5 inside the edge reaches exactly to the picture's border.
  cairo_append_path(cr, frame);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_append_path(cr, frame);
  cairo_path_destroy(frame);
  RoundRect(cr, 4.5, 4.5, kPicW - 9, kPicH - 9, 9);
  SetHex(cr, pal::kIce2, 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

bool GenerateInstructions(const std::string& res) {
  // In the order of the pages' texts: walking, falling, placing; climbing,
  // bridging, the block count; sacks, ice, the exit; the pit, restarting,
  // the pause menu.
  void (*scenes[12])(cairo_t*) = {Walk,  Fall,      PlaceBeside, Climb, Bridge,  Counter,
                                  Sacks, IceBreaks, ExitDoor,    Pit,   Restart, PauseMenu};
  // The position in the table decides the file: Walk becomes inst_001.png and PauseMenu
  // inst_012.png. Reordering scenes changes which page text they accompany, and the loop count
  // must match the table.
  for (int i = 0; i < 12; ++i) {
    Canvas c(static_cast<int>(kPicW), static_cast<int>(kPicH));
    Picture(c.cr(), scenes[i]);
    char name[32];
    std::snprintf(name, sizeof name, "inst_%03d.png", i + 1);
    // The first failed write ends the run, leaving the earlier pictures in place.
    if (!WritePng(c, Out(res, "gfx", name))) return false;
  }
  return true;
}

}  // namespace

ASSETGEN_REGISTER("gfx-instructions", GenerateInstructions);

}  // namespace gfx
