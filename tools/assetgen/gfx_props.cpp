// gfx_props.cpp - the board objects and decorations of the tile strip:
// snowmen, firs, the exit door and its opening, ledges, the editor's start
// markers, lamps, fences, saplings, signposts, icicles and bushes.
#include <array>
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "gfx_tile_parts.h"

namespace gfx::tiles {

// Snowman, frame 0 idle, then raise the twig arm, tip the hat, wave and settle.
void DrawSnowman(cairo_t* cr, int f) {
  // These four tables are read together by frame index, so f must be 0 to 5 and each table needs
  // an entry for a new frame. Angles are in radians with y growing downward, so a negative arm
  // angle points up: frame 3 puts the arm's end at about (39, 17.7) from its shoulder at (35, 28).
  static const double arm_angle[6] = {0.35, -0.3, -0.95, -1.2, -0.7, 0.05};
  static const double hat_lift[6] = {0, 0, 1.5, 3.5, 2, 0.5};
  static const double hat_tilt[6] = {0, 0, -0.12, -0.3, -0.18, 0};
  static const double lean[6] = {0, -0.5, -1, -1, -0.5, 0};
  // Only the head, scarf, face and hat follow hx; the lower ball, the buttons and the arms keep
  // fixed coordinates, so the snowman leans from the neck up.
  double hx = 24 + lean[f];
  // a touch smaller than the cell so the lifted hat stays inside it
  cairo_save(cr);
  // Scaling about (24, 47) keeps the base of the figure on y = 47 while the rest shrinks toward
  // it. In frame 3 the crown of the hat lies at 12.5 - 3.5 - 10 = -1 before scaling, and 47 - 48 *
  // 0.94 brings it to about 1.9, back inside the cell.
  cairo_translate(cr, 24, 47);
  cairo_scale(cr, 0.94, 0.94);
  cairo_translate(cr, -24, -47);
  // left arm, fixed
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 2.6);
  // Both twig arms are stroked twice along the same lines, first wide and dark, then narrow in
  // wood, which leaves a 0.6 rim of outline on either side. Changing the arm means changing both
  // copies of these coordinates.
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
    // The inner circle sits up and to the left of the ball's centre, so the highlight reads as
    // light from the upper left. FillOutlinedPattern is handed the pattern, but the reference made
    // here is still ours to drop.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05);
    AddStop(g, 0, 0xffffff);
    AddStop(g, 0.6, pal::kSnow);
    AddStop(g, 1, pal::kSnowShade);
    FillOutlinedPattern(cr, g, 1.6);
    cairo_pattern_destroy(g);
  };
  ball(24, 36, 11);
  // The head is drawn after the body so that it overlaps the top of the lower ball; the scarf then
  // covers the joint between them.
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
  // The two eyes share one path. The line that cairo adds from the first arc to the second has no
  // area under a fill, but it would show if this were stroked.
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
  // The forearm is 11 long and its side twig leaves at 7, bent 0.9 radians further up. Both are
  // computed from the same angle, so the twig turns with the arm. The loop's first pass lays the
  // outline and its second the wood.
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
  // The origin moves to the middle of the brim and the rotation comes after it, so the hat tilts
  // about its brim instead of about the cell's corner. All hat coordinates below are relative to
  // that point, with the crown at negative y.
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
  // Any nonzero f gives the leaning frame. The trunk ignores the sway, so the foot of the tree
  // stays put.
  double sway = f ? 1.5 : 0;
  // trunk
  cairo_rectangle(cr, 21, 38, 6, 9);
  FillOutlined(cr, pal::kWoodDark, 1.4);
  // Tiers go from the top down, and each later one covers the skirt of the tier above. They start
  // at y = 2, 13 and 24, are 18 tall, and have half widths of 9, 14.5 and 20. The lean fades
  // toward the ground: in frame 1, dx is 1.5, then 1.0, then 0.5.
  for (int tier = 0; tier < 3; ++tier) {
    double top = 2 + tier * 11;
    double base = top + 18;
    double half = 9 + tier * 5.5;
    double dx = sway * (3 - tier) / 3.0;
    cairo_new_path(cr);
    // The tip moves 1.3 times as far as the rest of its tier, so the tier bends instead of just
    // sliding. The snow drape below uses the same offset and has to keep doing so to stay on the
    // tip.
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
    // The variable is reused once the body's pattern has been released; this second gradient has
    // its own destroy below.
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
    // Each entry is x, y and radius. At least one element has to name std::array, because bare
    // braces alone give the loop no element type to deduce.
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
    // Only the largest flake gets a rim, so these numbers must match the first entry of the list
    // above.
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
  // With y downward, the sweep from pi to 2 pi runs from the left side over the top to the right,
  // joining the two uprights into one outline.
  cairo_arc(cr, 24, 20, 21, M_PI, 2 * M_PI);
  cairo_line_to(cr, 45, 47);
  cairo_close_path(cr);
  FillOutlined(cr, pal::kStone, 2);
  SetHex(cr, pal::kStoneDark, 0.9);
  cairo_set_line_width(cr, 1);
  // Seven joints, 30 degrees apart, cross the ring between radius 15 and radius 21. The first and
  // last lie flat at y = 20, spanning x 3 to 9 and 39 to 45, the same columns that the straight
  // courses below use. Everything collects in one path for a single stroke.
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
  // Filling consumes the current path, so a copy is kept for two later uses: clipping the door and
  // outlining the opening. It is owned here and must be destroyed after the second use.
  cairo_path_t* doorway = cairo_copy_path(cr);
  // Dividing by 6.0 keeps the fraction; integer division would leave every step before 6 at zero.
  // The lit interior is painted at each step, and the closed door simply covers it.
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
  // The door is built with square corners, and this clip cuts it to the arched opening. It must be
  // lifted before the opening's outline is stroked, or the outer half of that line would be lost.
  cairo_clip(cr);
  // The cosine foreshortens the 30 wide door as it turns through at most 1.35 radians: 30 when
  // closed, about 23.4 at step 3 and 6.6 at step 6.
  double w = 30 * std::cos(light * 1.35);
  if (w > 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 47);
    cairo_line_to(cr, 9, 6);
    // The free edge gets shorter as it moves away from the viewer: fully open, its top drops from
    // 6 to 9 and its bottom rises from 47 to 45, while the hinge edge keeps its full height.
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
    // Plank seams stand at quarters of the current width, and each starts on the slanted top edge,
    // found by the same k / 4 interpolation.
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
    // The glow widens from a radius of about 12 at step 1 to 24 at step 6. Centred at y = 44, it
    // would run past the bottom of the 48 by 48 cell without the clip.
    Glow(cr, 24, 44, 10 + light * 14, pal::kWindow, 0.25 + 0.45 * light);
    cairo_restore(cr);
  }
  // snow on the arch and on the lantern hook
  cairo_new_path(cr);
  cairo_arc(cr, 24, 20, 22.5, M_PI * 1.05, M_PI * 1.95);
  // Running the inner arc backwards lets the path close as a band instead of crossing itself. Its
  // centre is 1 lower and its radius 4 smaller, so the snow is 5 thick at the top, from y = -2.5
  // to 2.5.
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
  // An edge that meets another ledge piece is pushed beyond the cell, so the clip removes its
  // rounded corners and outline and the planks join without a seam. The left end spans 2 to 52,
  // the middle -4 to 52 and the right end -4 to 46.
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
  // Zero means no nail here. The ends get one at 6 or 42 besides the one at 24, and the middle
  // piece has only the one at 24.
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
  // The hero is drawn into a group at full strength and then faded as one picture. Fading each
  // shape separately would let the overlapping parts show through each other.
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
  // No save surrounds this function, so the dash pattern has to be cleared by hand; otherwise the
  // arrow below and whatever is stroked next on this context would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  // The sign mirrors the arrow about x = 24, putting its tip at x = 44 when facing right and at x
  // = 4 when facing left.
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

// Paints from back to front: the halo first so that it stays behind the metal, then the post and
// foot, the lit head whose lower edge meets the post at y = 17, and last the roof with its snow.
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

// The rails run from -2 to 50 and are clipped to the cell, which cuts away their end outlines and
// lets neighbouring fence tiles connect. Pickets are drawn after the rails and so stand in front
// of them.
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
  // This strip overlaps the top of the upper rail, which starts at y = 27. It comes after the
  // pickets, so the snow also crosses them.
  cairo_rectangle(cr, -2, 26, 52, 1.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The trunk is drawn first so that the foliage hides its top, and the mound of snow comes last to
// bury its foot.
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
  // The corners of the cap lie on the foliage's straight sides: at y = 27, halfway between 16 and
  // 38, those sides are 5 from the centre, at x = 19 and 29. Move the body's corners and these
  // must follow.
  cairo_line_to(cr, 29, 27);
  cairo_curve_to(cr, 26, 26, 22, 28, 19, 27);
  cairo_close_path(cr);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  Ellipse(cr, 24, 46, 9, 2);
  SetHex(cr, pal::kSnowShade);
  cairo_fill(cr);
}

// The board is drawn over the post and has its point at the right, at (42, 18). The carved arrow
// runs along the same midline, y = 18, and also points right, so there is no left-facing variant
// here.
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
  // The snow is as wide as the board's flat top, from x = 8 to 36, and stops where the edge starts
  // to slope to the point.
  Ellipse(cr, 22, 12, 14, 2);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
}

void DrawIcicles(cairo_t* cr) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 48, 48);
  cairo_clip(cr);
  // Each pair is the centre x and the y of the tip. An icicle is 7 wide at the top, so the last
  // one, at 46, reaches 49.5 and is cut by the clip.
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
  // Drawn last to cover the flat tops of the icicles. Starting at -1 and measuring 50 by 4, it
  // keeps its side and top edges outside the cell, so only the lower edge at y = 3 shows an
  // outline.
  cairo_rectangle(cr, -1, -1, 50, 4);
  SetHex(cr, pal::kSnow);
  cairo_fill_preserve(cr);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Hangs from the top edge of the cell: the cord starts at y = 0 and ends in the ring. The halo
// goes down first, and the roof is drawn after the ring so that it covers the ring's open lower
// ends.
void DrawLantern(cairo_t* cr) {
  Glow(cr, 24, 26, 21, pal::kLamp, 0.5);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, 24, 0);
  cairo_line_to(cr, 24, 12);
  cairo_stroke(cr);
  // The cord has to be stroked before this arc is added; with a current point still set, cairo
  // would join the two with a line.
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
  // Each lobe is centre x, centre y and radius. The table is used twice, for the foliage and for
  // the snow, so moving a lobe moves its snow too.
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
    // The inner arc is shifted right and down and has a smaller radius, which turns the snow into
    // a crescent. On the middle lobe the outer arc tops out at y = 20 and the inner one at 23.5,
    // leaving 3.5 of snow.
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

}  // namespace gfx::tiles
