// gfx_inc.cpp - the three pictures built into the executable: the studio
// card, the partner card (both 1024 x 768 RGBA) and the demo banner
// (801 x 200 RGB, magenta where it is see-through).
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_scenery.h"
#include "gfx_sprites.h"
#include "registry.h"

namespace gfx {
namespace {

// Centred text with a dark outline and a soft drop shadow under it.
void BigText(cairo_t* cr, const std::string& text, double size, double x, double y,
             cairo_pattern_t* fill, double outline) {
  // The save and restore pair keeps the round join, line width and colours set here from leaking
  // to the caller. The shadow shifts with the type size: at 84 it lands 3.36 right and 5.04 down.
  // It is stroked as well as filled, so it is as broad as the outlined letters above it.
  cairo_save(cr);
  TextPathCentred(cr, text, size, x + size * 0.04, y + size * 0.06);
  SetHex(cr, 0x000000, 0.35);
  cairo_set_line_width(cr, outline * 2);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  TextPathCentred(cr, text, size, x, y);
  SetHex(cr, pal::kOutline);
  // A stroke is centred on its path and the fill then covers the inner half, so the width is
  // doubled: an outline of 4 strokes 8 and leaves 4 showing outside the letter.
  cairo_set_line_width(cr, outline * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  // The pattern stays the caller's to destroy. Its coordinates are those of the canvas, not of the
  // text, so a caller that moves the text must move the gradient too.
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Paints the whole 1024 x 768 canvas in layers, so it has to run before anything else on a card.
// The vignette comes last in order to dim the glow and the flakes along with the gradient.
void CardBackground(cairo_t* cr, std::uint32_t top, std::uint32_t bottom, std::uint32_t glow,
                    std::uint64_t seed) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 768);
  AddStop(g, 0, top);
  AddStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Glow(cr, 512, 300, 420, glow, 0.35);
  // faint drifting flakes
  Rng rng(seed);
  for (int i = 0; i < 90; ++i) {
    // Declarators are evaluated left to right, so each flake draws x, y, radius and then opacity.
    // Reordering these draws changes the layout a seed gives.
    double x = rng.Range(0, 1024), y = rng.Range(0, 768), r = rng.Range(0.6, 2.2);
    SetHex(cr, 0xffffff, rng.Range(0.08, 0.3));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // vignette
  g = cairo_pattern_create_radial(512, 384, 250, 512, 384, 700);
  // Clear out to 250 pixels from the centre, then darkening. A corner is 640 away, so it gets (640
  // - 250) / 450 * 0.55, about 0.48 black.
  AddStop(g, 0, 0x000000, 0);
  AddStop(g, 1, 0x000000, 0.55);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Studio emblem: a lantern-lit peak inside a ring of frost.
void StudioEmblem(cairo_t* cr, double cx, double cy) {
  // Expects an empty current path, since an arc is otherwise joined by a line to the point before
  // it. The fills in the card background leave it empty.
  cairo_arc(cr, cx, cy, 118, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 40, cy - 50, 10, cx, cy, 125);
  AddStop(g, 0, 0x2f5a8c);
  AddStop(g, 1, 0x10243f);
  cairo_set_source(cr, g);
  // Preserving the path lets the rim reuse the circle. Its 7 pixel line covers radii 114.5 to
  // 121.5, clear of the thin ring at 106.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, pal::kIce2);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 106, 0, 2 * M_PI);
  SetHex(cr, pal::kIce3, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_save(cr);
  // The landscape is clipped just inside the thin ring, whose inner edge is at 105. Shapes below
  // can therefore run out to 120 sideways and 130 down and still end in a clean curve.
  cairo_arc(cr, cx, cy, 104, 0, 2 * M_PI);
  cairo_clip(cr);
  // aurora ribbon
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, cx - 120, cy - 30 - k * 12);
    cairo_curve_to(cr, cx - 50, cy - 90 - k * 10, cx + 20, cy - 10 - k * 14, cx + 120,
                   cy - 70 - k * 8);
    SetHex(cr, k == 1 ? pal::kAuroraViolet : pal::kAuroraGreen, 0.35);
    cairo_set_line_width(cr, 9 - k * 2);
    cairo_stroke(cr);
  }
  // mountains
  cairo_move_to(cr, cx - 120, cy + 70);
  cairo_line_to(cr, cx - 40, cy - 30);
  cairo_line_to(cr, cx - 10, cy + 5);
  cairo_line_to(cr, cx + 30, cy - 50);
  cairo_line_to(cr, cx + 120, cy + 60);
  cairo_line_to(cr, cx + 120, cy + 130);
  cairo_line_to(cr, cx - 120, cy + 130);
  cairo_close_path(cr);
  g = cairo_pattern_create_linear(cx - 60, cy - 50, cx + 60, cy + 60);
  AddStop(g, 0, 0x9fb4d4);
  AddStop(g, 1, 0x3c5478);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // snowy peaks
  cairo_move_to(cr, cx - 40, cy - 30);
  cairo_line_to(cr, cx - 22, cy - 8);
  cairo_line_to(cr, cx - 32, cy - 12);
  cairo_line_to(cr, cx - 44, cy - 2);
  cairo_line_to(cr, cx - 54, cy - 12);
  cairo_close_path(cr);
  cairo_move_to(cr, cx + 30, cy - 50);
  cairo_line_to(cr, cx + 52, cy - 25);
  cairo_line_to(cr, cx + 38, cy - 30);
  cairo_line_to(cr, cx + 28, cy - 18);
  cairo_line_to(cr, cx + 16, cy - 30);
  cairo_line_to(cr, cx + 8, cy - 24);
  cairo_close_path(cr);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  // ground and a little lit cabin
  cairo_move_to(cr, cx - 120, cy + 60);
  cairo_curve_to(cr, cx - 40, cy + 40, cx + 40, cy + 50, cx + 120, cy + 45);
  cairo_line_to(cr, cx + 120, cy + 130);
  cairo_line_to(cr, cx - 120, cy + 130);
  cairo_close_path(cr);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  double hx = cx - 8, hy = cy + 52;
  // The walls reach down to cy + 54 while the snow line here is near cy + 47, so the cabin stands
  // in the snow instead of floating above it.
  cairo_rectangle(cr, hx - 22, hy - 24, 44, 26);
  SetHex(cr, pal::kWoodMid);
  cairo_fill(cr);
  // The eaves overhang the walls by 8 on each side and sit 2 below their top edge, which hides the
  // seam.
  cairo_move_to(cr, hx - 30, hy - 22);
  cairo_line_to(cr, hx, hy - 46);
  cairo_line_to(cr, hx + 30, hy - 22);
  cairo_close_path(cr);
  SetHex(cr, pal::kSnow);
  cairo_fill_preserve(cr);
  SetHex(cr, pal::kSnowDeep);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The glow shares the window's centre, 12 above hy, and goes down first so that the pane and its
  // bars stay crisp over it.
  Glow(cr, hx, hy - 12, 40, pal::kLamp, 0.5);
  cairo_rectangle(cr, hx - 8, hy - 18, 16, 12);
  SetHex(cr, pal::kWindow);
  cairo_fill(cr);
  SetHex(cr, pal::kWoodDark);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, hx, hy - 18);
  cairo_line_to(cr, hx, hy - 6);
  cairo_move_to(cr, hx - 8, hy - 12);
  cairo_line_to(cr, hx + 8, hy - 12);
  cairo_stroke(cr);
  // Dropping the clip here matters to the card: the studio name lies wholly outside the emblem's
  // circle and would vanish.
  cairo_restore(cr);
  // star above
  SetHex(cr, 0xffffff);
  // This is the vertex for i = 0, straight up at radius 12. The loop adds the other seven at 45
  // degree steps, with odd ones pulled in to radius 3, which makes four points.
  cairo_move_to(cr, cx + 56, cy - 82);
  for (int i = 1; i < 8; ++i) {
    double a = i * M_PI / 4 - M_PI / 2;
    double r = i % 2 ? 3 : 12;
    cairo_line_to(cr, cx + 56 + r * std::cos(a), cy - 70 + r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

bool StudioCard(const std::string& res) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr();
  CardBackground(cr, 0x0b1f3a, 0x050c18, 0x2a4d7a, 11);
  StudioEmblem(cr, 512, 300);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 470, 0, 545);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kSnowShade);
  BigText(cr, "Vornwick Studio", 84, 512, 545, g, 4);
  cairo_pattern_destroy(g);
  // a thin frosty rule under the name with a flake at its centre
  SetHex(cr, pal::kIce2, 0.8);
  cairo_set_line_width(cr, 2);
  // The two halves mirror each other about x = 512, each reaching 182 out, with a gap of 48
  // between them for the flake.
  cairo_move_to(cr, 330, 585);
  cairo_line_to(cr, 488, 585);
  cairo_move_to(cr, 536, 585);
  cairo_line_to(cr, 694, 585);
  cairo_stroke(cr);
  SetHex(cr, pal::kIce1);
  Snowflake(cr, 512, 585, 12, 2.2);
  return WritePng(c, Out(res, "inc", "vornlogo.png"));
}

// Partner emblem: a shield of stacked blocks with a warm star.
void PartnerEmblem(cairo_t* cr, double cx, double cy) {
  // Clears any leftover path so that the shield is filled and stroked alone.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 105, cy - 115);
  cairo_line_to(cr, cx + 105, cy - 115);
  cairo_curve_to(cr, cx + 110, cy + 10, cx + 70, cy + 90, cx, cy + 130);
  cairo_curve_to(cr, cx - 70, cy + 90, cx - 110, cy + 10, cx - 105, cy - 115);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - 100, cy - 120, cx + 100, cy + 130);
  AddStop(g, 0, 0x8a3040);
  AddStop(g, 1, 0x3a1024);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, 0xf0c060);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // three stacked blocks forming a K
  struct B {
    double x, y;
  };
  // Top left corners relative to the emblem's centre. Blocks are 46 wide on a pitch of 52, leaving
  // gaps of 6. The outer columns run from -69 to 69, so the letter is centred.
  const B blocks[] = {{-69, -80}, {-69, -28}, {-69, 24}, {-17, -28}, {23, -80}, {23, 24}};
  for (const B& b : blocks) {
    RoundRect(cr, cx + b.x, cy + b.y, 46, 46, 7);
    // Gradient coordinates are absolute, so each block needs its own pattern to be lit from its
    // own top left corner.
    g = cairo_pattern_create_linear(cx + b.x, cy + b.y, cx + b.x + 46, cy + b.y + 46);
    AddStop(g, 0, 0xffffff);
    AddStop(g, 1, 0x9fb9dc);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetHex(cr, pal::kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundRect(cr, cx + b.x + 10, cy + b.y + 10, 26, 26, 3);
    SetHex(cr, pal::kIce2, 0.8);
    cairo_fill(cr);
  }
  // a warm star on the shield's corner
  const double sx = cx + 100, sy = cy - 112;
  Glow(cr, sx, sy, 46, pal::kLamp, 0.6);
  // The top point is i = 0. Nine more vertices follow at 36 degree steps, alternating radius 11
  // and 26, for a star of five points.
  cairo_move_to(cr, sx, sy - 26);
  for (int i = 1; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 11 : 26;
    cairo_line_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  FillOutlined(cr, 0xffd86b, 3);
}

bool PartnerCard(const std::string& res) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr();
  CardBackground(cr, 0x1d1230, 0x0a0612, 0x5a2a4a, 23);
  PartnerEmblem(cr, 512, 290);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 480, 0, 560);
  AddStop(g, 0, 0xfff0c0);
  AddStop(g, 1, pal::kLamp);
  BigText(cr, "Kelmar Games", 88, 512, 560, g, 4);
  cairo_pattern_destroy(g);
  return WritePng(c, Out(res, "inc", "kelmarlogo.png"));
}

// The picture inside the demo banner's plaque (62..739 x 40..170).
void PlaqueScene(cairo_t* cr) {
  cairo_save(cr);
  // Inset by 2 from the rim at 62, 40. The rim's 2.5 pixel line reaches in only 1.25, so the
  // scene, drawn after it, leaves it uncovered.
  RoundRect(cr, 64, 42, 673, 126, 20);
  cairo_clip(cr);
  Rng rng(0xde3001);
  Gradient(cr, 60, 40, 680, 132, {{0, pal::kSkyDeep}, {0.6, pal::kSkyMid}, {1, pal::kSkyLow}});
  Stars(cr, rng, 64, 44, 673, 70, 60, 0.8);
  cairo_save(cr);
  // The aurora call passes the clip's width of 673 but no left edge, so the origin moves to 64
  // instead. The hills below do the same.
  cairo_translate(cr, 64, 0);
  Aurora(cr, rng, 673, 96, 50, 0.35);
  cairo_restore(cr);
  Moon(cr, 640, 70, 13, 0.9);
  cairo_save(cr);
  cairo_translate(cr, 64, 0);
  Peaks(cr, rng, 673, 140, 46, 5, 172, 0x3d5f8c, 0x2a4d7a, 0.7);
  Ridge(cr, rng, 673, 150, 6, 172, 0x4a6d99, 0x2a4d7a, 0.8);
  cairo_restore(cr);
  // The stretch from 152 to 540 stays free of firs for the sack, the cabin and the hero.
  for (double x : {92.0, 118.0, 152.0, 540.0, 566.0, 598.0, 700.0})
    Fir(cr, x, 160, 34 + std::fmod(x * 7, 14), pal::kPine, pal::kSnow, 0.8);
  Cabin(cr, 330, 160, 74, 44, pal::kWood, pal::kSnow, 1.0);
  Glow(cr, 367, 146, 60, pal::kLamp, 0.25);
  // the snow the scene stands on, with a trail of footprints to the door
  cairo_rectangle(cr, 60, 158, 680, 14);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  cairo_rectangle(cr, 60, 158, 680, 2);
  SetHex(cr, pal::kSnowShade);
  cairo_fill(cr);
  SetHex(cr, pal::kSnowDeep, 0.8);
  for (int i = 0; i < 9; ++i) {
    Ellipse(cr, 418 + i * 13, 164 + (i % 2) * 3, 3, 1.4);
    cairo_fill(cr);
  }
  // the hero beside the cabin, and the sack it has earned
  cairo_save(cr);
  // Frame 13 is the hero standing and facing left, towards the cabin. Its feet rest at 47 in the
  // cell, so 112 + 47 = 159 puts them just in the snow that starts at 158.
  cairo_translate(cr, 446, 112);
  DrawPlayerFrame(cr, 13);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 284, 124);
  cairo_scale(cr, 0.75, 0.75);
  DrawSack(cr);
  cairo_restore(cr);
  // falling snow over it all
  SetHex(cr, 0xffffff, 0.85);
  for (int i = 0; i < 40; ++i) {
    Ellipse(cr, rng.Range(66, 735), rng.Range(44, 156), 1.3, 1.3);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

bool DemoBanner(const std::string& res) {
  Canvas c(801, 200);
  cairo_t* cr = c.cr();
  // ribbon tails behind the plaque
  for (int side = -1; side <= 1; side += 2) {
    // Multiplying each offset by side mirrors the tail about the middle of the 801 pixel width. On
    // the right it runs from 700.5, hidden under the plaque's edge at 749, out to 796.5.
    double x = 400.5 + side * 340;
    cairo_new_path(cr);
    cairo_move_to(cr, x - side * 40, 70);
    cairo_line_to(cr, x + side * 52, 70);
    cairo_line_to(cr, x + side * 30, 112);
    cairo_line_to(cr, x + side * 56, 154);
    cairo_line_to(cr, x - side * 40, 154);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kBerry, 4);
  }
  // the plaque: packed ice with a frosty rim
  RoundRect(cr, 52, 30, 697, 150, 30);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 30, 0, 180);
  AddStop(g, 0, 0x2f5a8c);
  AddStop(g, 1, 0x132a4a);
  FillOutlinedPattern(cr, g, 5);
  cairo_pattern_destroy(g);
  RoundRect(cr, 62, 40, 677, 130, 22);
  SetHex(cr, pal::kIce2, 0.7);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // snow cap along the top and icicles under it
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 52);
  cairo_curve_to(cr, 50, 26, 64, 18, 90, 18);
  cairo_line_to(cr, 711, 18);
  cairo_curve_to(cr, 737, 18, 751, 26, 751, 52);
  for (int i = 0; i <= 40; ++i) {
    // The top edge ran left to right, so the wavy lower edge walks back from 751 to 50 in 40
    // steps. The two sines keep it within 8 of y = 44.
    double x = 751 - i * (701.0 / 40);
    cairo_line_to(cr, x, 44 + 5 * std::sin(i * 1.3) + 3 * std::sin(i * 0.5));
  }
  cairo_close_path(cr);
  g = cairo_pattern_create_linear(0, 18, 0, 52);
  AddStop(g, 0, 0xffffff);
  AddStop(g, 1, pal::kSnowShade);
  FillOutlinedPattern(cr, g, 4);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 9; ++i) {
    // Uneven spacing and length come from i alone: i = 1 gives x = 120 + 70 + 12 = 202 and a
    // length of 14 + 7 = 21. The base at 179 overlaps the plaque's bottom edge at 180.
    double x = 120 + i * 70 + (i % 2) * 12, len = 14 + (i * 7) % 11;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6, 179);
    cairo_line_to(cr, x + 6, 179);
    cairo_line_to(cr, x, 179 + len);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kIce1, 2.5);
  }
  // No words on the plaque: the screen's heading and lines say it in the
  // player's language. The plaque is a window on the winter still to come:
  // the hero waving by a lit cabin under the aurora, the way on past the
  // firs into hills not yet walked.
  PlaqueScene(cr);
  return WritePng(c, Out(res, "inc", "demo001.png"), PngKind::kRgbKeyed);
}

bool GenerateEmbedded(const std::string& res) {
  // Evaluation stops at the first picture that fails, leaving the later ones undrawn and those
  // already written in place.
  return StudioCard(res) && PartnerCard(res) && DemoBanner(res);
}

}  // namespace

ASSETGEN_REGISTER("inc", GenerateEmbedded);

}  // namespace gfx
