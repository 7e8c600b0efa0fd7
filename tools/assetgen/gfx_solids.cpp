// gfx_solids.cpp - the single solid pieces of the tile strip (crate,
// boulder, ice and its cracks, chimney, pillar, hay bale, chest) and the
// block and sack that the board objects draw.
#include <array>
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "gfx_tile_parts.h"

namespace gfx {
namespace tiles {

// Small snow cap sitting on top of a single solid between x0 and x1.
void LittleCap(cairo_t* cr, double x0, double x1, double y, double depth) {
  // Clears any path the caller left open; its points would otherwise be filled together with the
  // snow.
  cairo_new_path(cr);
  cairo_move_to(cr, x0 - 1, y + 2);
  cairo_curve_to(cr, x0 - 1, y - 2, x0 + 2, y - 3, x0 + 6, y - 3);
  cairo_line_to(cr, x1 - 6, y - 3);
  cairo_curve_to(cr, x1 - 2, y - 3, x1 + 1, y - 2, x1 + 1, y + 2);
  double w = x1 - x0;
  // The upper edge ran left to right, so the lower edge comes back right to left to keep the
  // outline from crossing itself. The sine puts each point between 0.1 and 1.0 of depth below y.
  // With y = 7 and depth = 6, i = 1 lands near 12.9 and i = 2 near 8.7. There is no random number
  // in it, so each cap has the same drips, stretched to its width.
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

// Paints back to front in a 48 by 48 cell: box, planks, brace, frame, nails, snow. Like the other
// solids in this namespace it has no save and restore of its own, so a caller that needs its
// colour or line width afterwards must keep them itself.
void DrawCrate(cairo_t* cr) {
  RoundRect(cr, 3, 6, 42, 40, 3);
  FillOutlined(cr, pal::kWoodMid, 2);
  SetHex(cr, pal::kWood);
  for (int i = 0; i < 3; ++i) {
    // Planks start at 10, 21.5 and 33 and are 9.5 high, which leaves gaps of 2 where the darker
    // box shows through as seams.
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
  // The brace is stroked twice along the same line. The lighter 3-wide pass leaves 1 unit of the
  // dark 5-wide pass on either side as its edge. The path has to be laid again because
  // cairo_stroke clears it.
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
  // The snow comes last and covers the two upper nails, which sit at y = 9.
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
  // The inner circle sits up and left of the outer one, so the light seems to fall from the top
  // left.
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
  // From here the path runs back to the left, dipping and rising to give the snow its uneven lower
  // edge over the stone.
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

// Paints the whole block first and then adds cracks by stage: 0 leaves it whole, 1 draws the first
// set, 2 adds the second, and 3 or more adds the third with the shards. The stages build on one
// another, so each picture keeps the cracks of the one before.
void DrawIce(cairo_t* cr, int crack) {
  RoundRect(cr, 1.5, 1.5, 45, 45, 5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 48, 48);
  AddStop(g, 0, pal::kIce1);
  AddStop(g, 0.45, pal::kIce2);
  AddStop(g, 1, pal::kIce3);
  cairo_set_source(cr, g);
  // Keeps the path so that the edge stroke below follows the very same outline.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so ours can be dropped here.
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
  // Segments are joined by equal end points: each one in the later stages starts where an earlier
  // one ended, such as 27, 20 or 24, 31. Moving a point here means moving it in the later stages
  // too, or the branches come loose.
  static const Seg stage1[] = {{24, 2, 22, 12}, {22, 12, 27, 20}, {22, 12, 14, 16}};
  static const Seg stage2[] = {
      {27, 20, 24, 31}, {27, 20, 36, 24}, {14, 16, 8, 25}, {24, 31, 17, 36}};
  static const Seg stage3[] = {{24, 31, 27, 46}, {36, 24, 46, 22}, {8, 25, 2, 30},
                               {17, 36, 10, 46}, {36, 24, 38, 36}, {22, 12, 32, 6}};
  auto draw = [&](const Seg* segs, int n) {
    // The first pass lays white lines shifted by 0.8 down and right, the second lays dark ones in
    // place over them, so each crack gets a lit lower lip. The order matters: white on top would
    // eat into the dark line.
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
  // The counts passed to draw must match the array lengths, since the pointer carries no size.
  draw(stage1, 3);
  if (crack >= 2) draw(stage2, 4);
  if (crack >= 3) {
    draw(stage3, 6);
    // chipped-out shards
    cairo_move_to(cr, 22, 12);
    // Two corners of each shard lie on the ends of a crack segment, so the chips look broken off
    // along the lines.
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
    // Even rows are shifted by half of the 12-unit brick step, which gives the running bond.
    double off = (row % 2) ? 0 : 6;
    for (int b = -1; b < 3; ++b) {
      double x = 7 + off + b * 12;
      // Bricks are cut to the wall between 7 and 41. In row 0, b = -1 gives x = 1, cut to 7..12, a
      // short brick at the left. In odd rows the same b gives x = -5 and a negative width, which
      // the next check drops.
      double xa = std::max(x, 7.0), xb = std::min(x + 11, 41.0);
      if (xb - xa < 2) continue;
      RoundRect(cr, xa, y, xb - xa, 6.5, 1.2);
      // Adding 3 keeps the remainder from going negative at row 0, b = -1. The mix is then 0, 0.35
      // or 0.7, so neighbouring bricks differ in tone.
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
  // The shaft goes first and runs from 8 to 42, so the slabs painted later, ending at 11 and
  // starting at 40, cover both of its ends.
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
  // The seed is fixed so the straw falls the same way on each run. Both loops draw from this one
  // generator, so changing the number of dark straws also moves the light ones.
  Rng rng(89);
  SetHex(cr, 0x8a5f28, 0.7);
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i < 26; ++i) {
    double x = rng.Range(6, 42), y = rng.Range(14, 43);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.Range(-3, 3), y + rng.Range(2, 4));
  }
  // All the straws are stroked as one path, so where they cross the translucent colour does not
  // build up.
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
  // This band is painted over the upright ones and hides the seam between lid and body at y = 22.
  // The lock follows, so that it hangs in front of the band.
  cairo_rectangle(cr, 3, 20.5, 42, 4);
  FillOutlined(cr, 0x5a677c, 1.2);
  // gold lock
  RoundRect(cr, 20, 20, 8, 10, 2);
  FillOutlined(cr, 0xf0c040, 1.2);
  SetHex(cr, pal::kOutline);
  cairo_arc(cr, 24, 24.5, 1.3, 0, 2 * M_PI);
  cairo_fill(cr);
  // The cap is narrower than the chest, 6 to 42 against 3 to 45, because the lid curves down at
  // its sides.
  LittleCap(cr, 6, 42, 9.5, 5);
}

}  // namespace tiles

void DrawBlock(cairo_t* cr) {
  // Saved state lets callers draw the block moved and scaled, as DrawSack does, and carry on with
  // their own colour and line width.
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
  // The two bevel shapes share the slanted edges at the bottom left and top right corners, so they
  // meet without a gap round the core at 10..38. A change to one needs the same change in the
  // other.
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
  // A thinner, faintly blue flake, shifted by 0.6, lies over the white one and gives its arms some
  // depth.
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
  // Repeats the body outline as a clip for the weave; the two sets of points must stay the same or
  // the weave will miss the edge. The inner save ends the clip before the neck, which reaches
  // above the body.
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
  // The neck reaches down to y = 16, just past the body's top at 15, and so covers the join.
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
  // Keeps the path for the narrower red stroke, which leaves 0.6 of dark outline along each side
  // of the string ends.
  cairo_stroke_preserve(cr);
  SetHex(cr, pal::kScarf);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // the block printed on the front
  cairo_save(cr);
  cairo_translate(cr, 13.5, 24.5);
  // At 0.44 the 48-unit block becomes about 21 units wide and spans roughly 13.5 to 34.6, centred
  // on the sack. Its line widths shrink by the same factor.
  cairo_scale(cr, 0.44, 0.44);
  DrawBlock(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace gfx
