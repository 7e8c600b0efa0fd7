// gfx_screens.cpp - the smaller pictures of the screens: the loading bar,
// the play frame and the ball of the block counter, the end-of-demo frame,
// the two level-set pictures, the hint arrow, snowflakes and particles.
#include <array>
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "registry.h"

namespace gfx {
namespace {

// The bar grows from its left end, so it has no right-hand cap: any width
// shown looks like a full bar of frost.
bool LoadBar(const std::string& res) {
  const int w = 524, h = 50;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundRect(cr, 2, 6, w + 30, 38, 19);
  cairo_path_t* tube = cairo_copy_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 44);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 0.25, pal::kIce1);
  AddStop(g, 0.6, pal::kIce3);
  AddStop(g, 1, pal::kIceEdge);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_append_path(cr, tube);
  cairo_clip(cr);
  // frost stripes leaning forward
  for (int x = -40; x < w + 40; x += 26) {
    cairo_move_to(cr, x, 44);
    cairo_line_to(cr, x + 12, 44);
    cairo_line_to(cr, x + 30, 6);
    cairo_line_to(cr, x + 18, 6);
    cairo_close_path(cr);
  }
  SetHex(cr, 0xffffff, 0.18);
  cairo_fill(cr);
  // the shine along the top
  RoundRect(cr, 12, 10, w + 30, 8, 4);
  SetHex(cr, 0xffffff, 0.6);
  cairo_fill(cr);
  Rng rng(42);
  for (int i = 0; i < 40; ++i) {
    SetHex(cr, 0xffffff, rng.Range(0.4, 0.9));
    cairo_arc(cr, rng.Range(8, w), rng.Range(14, 40), rng.Range(0.6, 1.6), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_append_path(cr, tube);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_path_destroy(tube);
  return WritePng(c, Out(res, "gfx", "loadbar.png"));
}

void FrostColumn(cairo_t* cr, double x, double w, double h) {
  cairo_rectangle(cr, x, 0, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
  AddStop(g, 0, 0x9fe3ff);
  AddStop(g, 0.5, 0xeaf8ff);
  AddStop(g, 1, 0x5cc3ea);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, x + 0.75, 0);
  cairo_line_to(cr, x + 0.75, h);
  cairo_move_to(cr, x + w - 0.75, 0);
  cairo_line_to(cr, x + w - 0.75, h);
  cairo_stroke(cr);
  // frost crystals along the column
  SetHex(cr, 0xffffff, 0.9);
  for (double y = 40; y < h - 30; y += 64) Snowflake(cr, x + w / 2, y, w * 0.42, 1);
}

// A corner ornament: a snowflake medallion with a sprig of fir and berries.
void CornerOrnament(cairo_t* cr, double cx, double cy, double sx, double sy) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, sx, sy);
  // fir sprigs along both edges
  for (int k = 0; k < 2; ++k) {
    cairo_save(cr);
    if (k) cairo_rotate(cr, M_PI / 2);
    for (int i = 0; i < 5; ++i) {
      double t = 12 + i * 7;
      cairo_move_to(cr, t, 6);
      cairo_line_to(cr, t + 8, 14 - i);
      cairo_line_to(cr, t + 2, 6);
      cairo_close_path(cr);
    }
    SetHex(cr, pal::kPine);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, 10, 10, 11, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(6, 6, 1, 10, 10, 12);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kIce2);
  FillOutlinedPattern(cr, g, 1.8);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kIceEdge);
  Snowflake(cr, 10, 10, 7.5, 1.3);
  for (const auto& b : {std::array<double, 2>{22, 18}, {18, 23}}) {
    cairo_arc(cr, b[0], b[1], 2.6, 0, 2 * M_PI);
    FillOutlined(cr, pal::kBerry, 1);
  }
  cairo_restore(cr);
}

// The play frame's ornament: the snowflake medallion pinned to the frost
// column, a sprig of fir hanging from it along the column away from the
// corner, and two berries. Drawn with x pointing into the board and y away
// from its corner (negative sx, sy mirror it); at scale 1 it spans 10 px
// either side of the medallion's centre, so it stays inside the screen.
void ColumnOrnament(cairo_t* cr, double cx, double cy, double sx, double sy) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, sx, sy);
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 4; ++i) {
      const double t = 9 + i * 6;
      cairo_move_to(cr, 0, t);
      cairo_line_to(cr, side * (8 - i), t + 7);
      cairo_line_to(cr, 0, t + 3);
      cairo_close_path(cr);
    }
  }
  SetHex(cr, pal::kPine);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 8);
  cairo_line_to(cr, 0, 36);
  SetHex(cr, pal::kPineDark);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(-3, -3, 1, 0, 0, 10);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kIce2);
  FillOutlinedPattern(cr, g, 1.6);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kIceEdge);
  Snowflake(cr, 0, 0, 6, 1.2);
  for (const auto& b : {std::array<double, 2>{5, 11}, {-4, 13}}) {
    cairo_arc(cr, b[0], b[1], 2.3, 0, 2 * M_PI);
    FillOutlined(cr, pal::kBerry, 1);
  }
  cairo_restore(cr);
}

// The board's bottom row is deadly: red warning stripes run along the very
// bottom edge, as the instructions draw the pit. Above them the row is left
// clear, so its floor and any block placed there show as brightly as the
// rows above.
void PitRow(cairo_t* cr) {
  const double bottom = 768, band = 759;
  cairo_rectangle(cr, 8, band, 1008, bottom - band);
  SetHex(cr, 0x0b1020);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 8, band + 1.5, 1008, bottom - band - 1.5);
  cairo_clip(cr);
  for (double x = 0; x < 1040; x += 16) {
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x + 8, bottom);
    cairo_line_to(cr, x + 14, band);
    cairo_line_to(cr, x + 6, band);
    cairo_close_path(cr);
  }
  SetHex(cr, pal::kScarf);
  cairo_fill(cr);
  cairo_restore(cr);
  // a thin lit edge on top of the band
  cairo_rectangle(cr, 8, band, 1008, 1.5);
  SetHex(cr, 0xff6464, 0.8);
  cairo_fill(cr);
}

bool GameFrame(const std::string& res) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr();
  PitRow(cr);
  FrostColumn(cr, 0, 8, 768);
  FrostColumn(cr, 1016, 8, 768);
  // a drift of snow in both bottom corners
  for (int side = 0; side < 2; ++side) {
    double x0 = side ? 1016 : 8, d = side ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 759);
    cairo_line_to(cr, x0, 750);
    cairo_curve_to(cr, x0 + d * 8, 745, x0 + d * 20, 752, x0 + d * 30, 759);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kSnow, 1.4);
  }
  // The ornaments mirror one another across the screen: the top two stand as
  // far below the top edge as the bottom left one stands above the bottom
  // edge, which keeps the top left one clear of the game's label. The ball
  // and its counter take the bottom right corner.
  const double inset_x = 12, inset_y = 46;
  ColumnOrnament(cr, inset_x, inset_y, 1.25, 1.25);
  ColumnOrnament(cr, 1024 - inset_x, inset_y, -1.25, 1.25);
  ColumnOrnament(cr, inset_x, 768 - inset_y, 1.25, -1.25);
  return WritePng(c, Out(res, "gfx", "gameframeA.png"));
}

// The snowball behind the block counter. The three digits are drawn over
// its middle (about 23..101 x 44..92 of this picture), so it stays light and
// even there.
bool Ball(const std::string& res) {
  const int w = 104, h = 112;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  double cx = 58, cy = 67, r = 44;
  Ellipse(cr, cx + 3, cy + 5, r, r * 0.98);
  SetHex(cr, 0x000000, 0.3);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 16, cy - 18, 4, cx, cy, r * 1.05);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 0.55, pal::kSnow);
  AddStop(g, 0.85, 0xd4e1f3);
  AddStop(g, 1, pal::kSnowShade);
  FillOutlinedPattern(cr, g, 2.5);
  cairo_pattern_destroy(g);
  // packed-snow texture kept to the rim
  Rng rng(648);
  for (int i = 0; i < 26; ++i) {
    double a = rng.Range(0, 2 * M_PI), d = rng.Range(r * 0.78, r * 0.93);
    SetHex(cr, pal::kSnowShade, 0.6);
    cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), rng.Range(1, 2.4), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // a sprig of holly on the top left
  for (double a : {-0.5, 0.4}) {
    cairo_save(cr);
    cairo_translate(cr, 26, 30);
    cairo_rotate(cr, a - 0.8);
    Ellipse(cr, 12, 0, 12, 5);
    FillOutlined(cr, pal::kPine, 1.4);
    SetHex(cr, 0x5fa07a);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, 21, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  for (const auto& b : {std::array<double, 2>{24, 28}, {30, 25}, {29, 32}}) {
    cairo_arc(cr, b[0], b[1], 3.4, 0, 2 * M_PI);
    cairo_pattern_t* bg = cairo_pattern_create_radial(b[0] - 1, b[1] - 1, 0.4, b[0], b[1], 3.4);
    AddStop(bg, 0, 0xff8080);
    AddStop(bg, 1, pal::kBerry);
    FillOutlinedPattern(cr, bg, 1.2);
    cairo_pattern_destroy(bg);
  }
  return WritePng(c, Out(res, "gfx", "gm_ball0.png"));
}

bool CreditFrame(const std::string& res) {
  const double w = 1024, h = 768, b = 22;
  Canvas c(1024, 768);
  cairo_t* cr = c.cr();
  // the border: an icy band with a dark rim on both sides
  cairo_rectangle(cr, 0, 0, w, h);
  RoundRect(cr, b, b, w - 2 * b, h - 2 * b, 14);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
  AddStop(g, 0, 0x3a6a9c);
  AddStop(g, 0.5, 0x24466e);
  AddStop(g, 1, 0x15305a);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundRect(cr, b, b, w - 2 * b, h - 2 * b, 14);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  RoundRect(cr, b - 7, b - 7, w - 2 * b + 14, h - 2 * b + 14, 18);
  SetHex(cr, pal::kIce2, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // snowflakes set into the band
  SetHex(cr, 0xffffff, 0.7);
  for (double x = 80; x < w - 60; x += 96) {
    Snowflake(cr, x, 11, 6, 1.2);
    Snowflake(cr, x, h - 11, 6, 1.2);
  }
  for (double y = 90; y < h - 60; y += 96) {
    Snowflake(cr, 11, y, 6, 1.2);
    Snowflake(cr, w - 11, y, 6, 1.2);
  }
  // snow along the top with a few icicles under it
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, 16);
  for (int i = 64; i >= 0; --i)
    cairo_line_to(cr, w * i / 64, 14 + 5 * std::sin(i * 1.1) + 3 * std::sin(i * 0.37));
  cairo_close_path(cr);
  g = cairo_pattern_create_linear(0, 0, 0, 22);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kSnowShade);
  FillOutlinedPattern(cr, g, 2);
  cairo_pattern_destroy(g);
  Rng rng(7);
  for (int i = 0; i < 22; ++i) {
    double x = 60 + i * 43 + rng.Range(-8, 8), len = rng.Range(10, 26);
    cairo_move_to(cr, x - 4, b - 2);
    cairo_line_to(cr, x + 4, b - 2);
    cairo_line_to(cr, x, b - 2 + len);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kIce1, 1.3);
  }
  // corner medallions
  const double k = 1.9;
  CornerOrnament(cr, 6, 6, k, k);
  CornerOrnament(cr, w - 6, 6, -k, k);
  CornerOrnament(cr, 6, h - 6, k, -k);
  CornerOrnament(cr, w - 6, h - 6, -k, -k);
  return WritePng(c, Out(res, "gfx", "creditframe.png"));
}

// One level-set picture: a round window on a snowy scene, with a warm glow
// and a golden rim when chosen, cooler and dimmer otherwise.
void DifficultyPicture(cairo_t* cr, bool standard, bool chosen) {
  const double cx = 120, cy = 118, r = 82;
  if (chosen) {
    // warm light around the chosen set, with a ring of sparkles
    Glow(cr, cx, cy, 120, pal::kLamp, 0.8);
    Glow(cr, cx, cy, 104, pal::kWindow, 0.5);
  }
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
  AddStop(g, 0, standard ? 0x1c3760 : 0x2a4d7a);
  AddStop(g, 1, standard ? 0x5a6f98 : 0x8aa3c8);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  if (standard) {
    // a tall peak with a steep ice wall
    cairo_move_to(cr, cx - 110, cy + 60);
    cairo_line_to(cr, cx - 20, cy - 62);
    cairo_line_to(cr, cx + 20, cy - 20);
    cairo_line_to(cr, cx + 50, cy - 45);
    cairo_line_to(cr, cx + 120, cy + 60);
    cairo_close_path(cr);
    FillOutlined(cr, 0x6b7b93, 2.5);
    cairo_move_to(cr, cx - 20, cy - 62);
    cairo_line_to(cr, cx + 2, cy - 32);
    cairo_line_to(cr, cx - 14, cy - 38);
    cairo_line_to(cr, cx - 30, cy - 26);
    cairo_line_to(cr, cx - 40, cy - 36);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kSnow, 2);
    cairo_move_to(cr, cx + 50, cy - 45);
    cairo_line_to(cr, cx + 66, cy - 22);
    cairo_line_to(cr, cx + 50, cy - 28);
    cairo_line_to(cr, cx + 38, cy - 22);
    cairo_line_to(cr, cx + 34, cy - 30);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kSnow, 2);
  } else {
    // a gentle hill
    cairo_move_to(cr, cx - 110, cy + 20);
    cairo_curve_to(cr, cx - 40, cy - 30, cx + 40, cy - 10, cx + 120, cy + 30);
    cairo_line_to(cr, cx + 120, cy + 110);
    cairo_line_to(cr, cx - 110, cy + 110);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kSnow, 2.5);
    cairo_arc(cr, cx + 50, cy - 46, 16, 0, 2 * M_PI);
    SetHex(cr, 0xfff2c0, chosen ? 1 : 0.7);
    cairo_fill(cr);
  }
  // ground and the hero with blocks: one for the easy set, a stack otherwise
  cairo_rectangle(cr, cx - 110, cy + 52, 220, 60);
  SetHex(cr, pal::kSnowShade);
  cairo_fill(cr);
  cairo_move_to(cr, cx - 110, cy + 52);
  cairo_line_to(cr, cx + 110, cy + 52);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  int blocks = standard ? 3 : 1;
  for (int i = 0; i < blocks; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx + 8, cy + 52 - 40 * (i + 1));
    cairo_scale(cr, 40.0 / 48, 40.0 / 48);
    DrawBlock(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, cx - 46, cy + 52 - 56 - (standard ? 0 : 0));
  cairo_scale(cr, 56.0 / 48, 56.0 / 48);
  DrawPlayerFrame(cr, standard ? 14 : 12);
  cairo_restore(cr);
  // snowflakes: one for easy, three for standard
  SetHex(cr, 0xffffff);
  for (int i = 0; i < (standard ? 3 : 1); ++i)
    Snowflake(cr, cx - 50 + i * 26 + (standard ? 0 : 20), cy - 52, 9, 2.2);
  cairo_restore(cr);
  if (!chosen) {
    // dim the window of a set that is not chosen
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetHex(cr, 0x0b1f3a, 0.45);
    cairo_fill(cr);
  }
  // the rim
  cairo_arc(cr, cx, cy, r + 5, 0, 2 * M_PI);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r + 5, 0, 2 * M_PI);
  g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  if (chosen) {
    AddStop(g, 0, 0xfff0a0);
    AddStop(g, 0.5, 0xf2c230);
    AddStop(g, 1, 0xb07a18);
  } else {
    AddStop(g, 0, 0xd8e2f0);
    AddStop(g, 0.5, 0x8aa3c8);
    AddStop(g, 1, 0x48566b);
  }
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  // a snowy crest on the rim's top
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r + 11, M_PI * 1.18, M_PI * 1.82);
  cairo_arc_negative(cr, cx, cy, r + 1, M_PI * 1.78, M_PI * 1.22);
  cairo_close_path(cr);
  FillOutlined(cr, chosen ? 0xffffff : 0xd8e2f0, 2);
}

bool Difficulty(const std::string& res) {
  Canvas c(960, 240);
  for (int f = 0; f < 4; ++f) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, f * 240, 0);
    cairo_rectangle(cr, 0, 0, 240, 240);
    cairo_clip(cr);
    DifficultyPicture(cr, f >= 2, f % 2 == 1);
    cairo_restore(cr);
  }
  return WritePng(c, Out(res, "gfx", "diffi.png"));
}

bool HintArrow(const std::string& res) {
  Canvas c(40, 32);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 11);
  cairo_line_to(cr, 20, 11);
  cairo_line_to(cr, 20, 3);
  cairo_line_to(cr, 37, 16);
  cairo_line_to(cr, 20, 29);
  cairo_line_to(cr, 20, 21);
  cairo_line_to(cr, 3, 21);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 3, 0, 29);
  AddStop(g, 0, 0xfff0a0);
  AddStop(g, 0.5, pal::kWindow);
  AddStop(g, 1, pal::kLamp);
  FillOutlinedPattern(cr, g, 2.5);
  cairo_pattern_destroy(g);
  SetHex(cr, 0xffffff, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 5, 13.5);
  cairo_line_to(cr, 22, 13.5);
  cairo_line_to(cr, 22, 7.5);
  cairo_stroke(cr);
  return WritePng(c, Out(res, "gfx", "tut_arrow.png"));
}

bool Flakes(const std::string& res) {
  Canvas c(26, 13);
  cairo_t* cr = c.cr();
  SetHex(cr, 0xffffff, 0.95);
  Snowflake(cr, 6.5, 6.5, 5.6, 1.3);
  cairo_arc(cr, 6.5, 6.5, 1.4, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(19.5, 6.5, 0, 19.5, 6.5, 5.5);
  AddStop(g, 0, 0xffffff, 1);
  AddStop(g, 0.55, 0xffffff, 0.85);
  AddStop(g, 1, 0xffffff, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 19.5, 6.5, 5.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return WritePng(c, Out(res, "gfx", "flakes.png"));
}

// Particles are pure white so the drawing colour tints them. The spark is a
// twinkling star: four long needle-thin rays and four short diagonal ones
// round a small hot core, with only a faint halo. The finale draws several
// at one point three times their size: thin rays laid over one another at
// random angles make a burst of lines with dark between them, which reads as
// a firework; fat rays or a wide glow would merge into one blob.
void StarRays(cairo_t* cr, double cx, double cy, double len, double waist, double turn) {
  for (int k = 0; k < 4; ++k) {
    const double a = turn + k * M_PI / 2;
    const double ux = std::cos(a), uy = std::sin(a);
    const double vx = -uy, vy = ux;
    cairo_move_to(cr, cx + vx * waist, cy + vy * waist);
    cairo_line_to(cr, cx + ux * len, cy + uy * len);
    cairo_line_to(cr, cx - vx * waist, cy - vy * waist);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

bool Particles(const std::string& res) {
  Canvas c(32, 16);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(8, 8, 0, 8, 8, 3.5);
  AddStop(g, 0, 0xffffff, 0.35);
  AddStop(g, 1, 0xffffff, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 8, 8, 3.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, 0xffffff, 0.8);
  StarRays(cr, 8, 8, 4.6, 0.55, M_PI / 4);
  SetHex(cr, 0xffffff);
  StarRays(cr, 8, 8, 7.9, 0.8, 0);
  cairo_arc(cr, 8, 8, 1.3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_move_to(cr, 24, 1);
  cairo_line_to(cr, 27.5, 7);
  cairo_line_to(cr, 25, 15);
  cairo_line_to(cr, 20.5, 8);
  cairo_close_path(cr);
  SetHex(cr, 0xffffff);
  cairo_fill(cr);
  return WritePng(c, Out(res, "gfx", "particles.png"));
}

bool GenerateScreens(const std::string& res) {
  return LoadBar(res) && GameFrame(res) && Ball(res) && CreditFrame(res) && Difficulty(res) &&
         HintArrow(res) && Flakes(res) && Particles(res);
}

}  // namespace

ASSETGEN_REGISTER("gfx-screens", GenerateScreens);

}  // namespace gfx
