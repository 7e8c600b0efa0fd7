// gfx_player.cpp - the hero's strip (30 cells of 48 x 48): a round child in
// a blue hooded parka, red scarf, yellow bobble hat and mittens. Walk cycles
// right and left, standing, looking up and down, and the fall, whose upper
// half (the streaming scarf and bobble) is the cell drawn above the hero.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "registry.h"

namespace gfx {
namespace {

constexpr std::uint32_t kParka = 0x3b7bd0, kParkaLight = 0x6aa6ee, kParkaDark = 0x24528f;
constexpr std::uint32_t kTrousers = 0x2b3a63, kBoot = 0x3a2a26, kSkin = 0xf6d5bc;
constexpr std::uint32_t kHat = 0xf2c230, kHatDark = 0xc9921c, kFur = 0xeef3fa;

enum class Look { kAhead, kUp, kDown };

struct Pose {
  double dir = 1;                           // +1 facing right, -1 facing left, 0 facing us
  double bob = 0;                           // body lift in pixels (negative is up)
  double front_foot = 0, back_foot = 0;     // foot offsets along the facing
  double front_lift = 0, back_lift = 0;     // foot lift
  double front_arm = 0.3, back_arm = -0.3;  // arm swing angles (radians, 0 = down)
  double scarf_flap = 0;                    // -1..1 wave of the trailing scarf end
  Look look = Look::kAhead;
  bool falling = false;
};

// Body-relative radial shading with the light at the top left, the same
// whichever way the hero faces.
cairo_pattern_t* Lit(double cx, double cy, double r, std::uint32_t light, std::uint32_t mid,
                     std::uint32_t dark) {
  cairo_pattern_t* g =
      cairo_pattern_create_radial(cx - r * 0.45, cy - r * 0.5, r * 0.15, cx, cy, r * 1.15);
  AddStop(g, 0, light);
  AddStop(g, 0.55, mid);
  AddStop(g, 1, dark);
  return g;
}

void Boot(cairo_t* cr, double x, double y, double dir) {
  double d = dir == 0 ? 1 : dir;
  cairo_new_path(cr);
  cairo_move_to(cr, x - 4 * d, y - 3.5);
  cairo_line_to(cr, x + 1.5 * d, y - 3.5);
  cairo_curve_to(cr, x + 5 * d, y - 3, x + 6 * d, y, x + 5 * d, y + 0.8);
  cairo_line_to(cr, x - 4.5 * d, y + 0.8);
  cairo_close_path(cr);
  FillOutlined(cr, kBoot, 1.4);
  SetHex(cr, 0x7a5a48, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x - 3 * d, y - 2.5);
  cairo_line_to(cr, x + 1 * d, y - 2.5);
  cairo_stroke(cr);
}

void Leg(cairo_t* cr, double hip_x, double hip_y, double foot_x, double foot_y, double dir) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, hip_x, hip_y);
    cairo_line_to(cr, foot_x, foot_y - 3);
    SetHex(cr, pass ? kTrousers : pal::kOutline);
    cairo_set_line_width(cr, pass ? 4.2 : 6.8);
    cairo_stroke(cr);
  }
  Boot(cr, foot_x, foot_y, dir);
}

// Sleeve from the shoulder with a mitten at its end.
void Arm(cairo_t* cr, double sx, double sy, double angle, double len, double dir) {
  double ex = sx + std::sin(angle) * len * (dir == 0 ? 1 : dir), ey = sy + std::cos(angle) * len;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    SetHex(cr, pass ? kParka : pal::kOutline);
    cairo_set_line_width(cr, pass ? 4.6 : 7.4);
    cairo_stroke(cr);
  }
  cairo_arc(cr, ex, ey, 3.1, 0, 2 * M_PI);
  cairo_pattern_t* g = Lit(ex, ey, 3.1, 0xffe27a, kHat, kHatDark);
  FillOutlinedPattern(cr, g, 1.4);
  cairo_pattern_destroy(g);
}

// The hero, facing p.dir, drawn so that the feet rest on y = base.
void DrawHero(cairo_t* cr, const Pose& p, double base) {
  double d = p.dir;
  double fd = d == 0 ? 1 : d;  // side on which "front" limbs sit
  double cx = 24, by = base + p.bob;
  double head_y = by - 30, body_top = by - 22;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // trailing scarf end, behind everything
  {
    double nx = cx - fd * 5, ny = body_top + 2;
    double tx, ty;
    if (p.falling) {
      tx = cx - fd * 11, ty = ny - 46;  // streams upward into the cell above
    } else {
      tx = cx - fd * 17, ty = ny + 5 + p.scarf_flap * 2.5;
    }
    double mx = (nx + tx) / 2, my = (ny + ty) / 2 + (p.falling ? 0 : -2 - p.scarf_flap * 2);
    if (p.falling) mx += fd * 4 * std::sin(p.scarf_flap * 3);
    cairo_new_path(cr);
    cairo_move_to(cr, nx, ny - 2.5);
    cairo_curve_to(cr, mx, my - 3, mx, my - 3, tx, ty - 2);
    cairo_line_to(cr, tx + (p.falling ? 4.5 * fd : 0), ty + (p.falling ? 0 : 4));
    cairo_curve_to(cr, mx, my + 3, mx, my + 3, nx, ny + 2.5);
    cairo_close_path(cr);
    FillOutlined(cr, pal::kScarf, 1.4);
    // fringe at the end
    SetHex(cr, pal::kOutline);
    cairo_set_line_width(cr, 1);
    for (int k = 0; k < 3; ++k) {
      double fx = tx + (p.falling ? fd * 1.2 * k : 0), fy = ty - 1 + (p.falling ? 0 : 1.6 * k);
      cairo_move_to(cr, fx, fy);
      cairo_line_to(cr, fx - (p.falling ? 0 : fd * 3), fy - (p.falling ? 3 : 0));
    }
    cairo_stroke(cr);
    // stripes across the scarf
    SetHex(cr, 0xffffff, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, (nx * 0.4 + tx * 0.6) - 1, (ny * 0.4 + ty * 0.6) - 2);
    cairo_line_to(cr, (nx * 0.4 + tx * 0.6) + 1, (ny * 0.4 + ty * 0.6) + 2);
    cairo_stroke(cr);
  }

  // back arm and back leg
  double shoulder_y = body_top + 4;
  double arm_len = p.falling ? 14 : 8.5, arm_out = p.falling ? 7 : 4;
  if (d != 0) Arm(cr, cx - fd * arm_out, shoulder_y, p.back_arm, arm_len, fd);
  Leg(cr, cx - fd * 3, by - 8, cx - fd * 3 + p.back_foot * fd, base - p.back_lift, fd);

  // front leg, its hip hidden under the parka too
  Leg(cr, cx + fd * 3, by - 8, cx + fd * 3 + p.front_foot * fd, base - p.front_lift, fd);
  // parka body: a rounded bell with a fur hem
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 8, body_top);
  cairo_curve_to(cr, cx - 12, body_top + 6, cx - 12.5, by - 10, cx - 11.5, by - 6);
  cairo_curve_to(cr, cx - 6, by - 4.5, cx + 6, by - 4.5, cx + 11.5, by - 6);
  cairo_curve_to(cr, cx + 12.5, by - 10, cx + 12, body_top + 6, cx + 8, body_top);
  cairo_close_path(cr);
  cairo_pattern_t* g = Lit(cx, by - 14, 12, kParkaLight, kParka, kParkaDark);
  FillOutlinedPattern(cr, g, 1.8);
  cairo_pattern_destroy(g);
  RoundRect(cr, cx - 12, by - 9, 24, 4.5, 2.2);
  FillOutlined(cr, kFur, 1.3);
  // zip and toggles
  SetHex(cr, kParkaDark);
  cairo_set_line_width(cr, 1);
  double zx = cx + fd * (d == 0 ? 0 : 4);
  cairo_move_to(cr, zx, body_top + 3);
  cairo_line_to(cr, zx, by - 9);
  cairo_stroke(cr);

  // head: hood, fur ring, face
  double hx = cx + d * 1;
  cairo_arc(cr, hx, head_y, 11.5, 0, 2 * M_PI);
  g = Lit(hx, head_y, 11.5, kParkaLight, kParka, kParkaDark);
  FillOutlinedPattern(cr, g, 1.8);
  cairo_pattern_destroy(g);
  double look_dy = p.look == Look::kUp ? -2.2 : p.look == Look::kDown ? 0.6 : 0;
  double fx = hx + d * 3.2, fy = head_y + 1.2 + look_dy * 0.6;
  Ellipse(cr, fx, fy, 8.6, 8);
  FillOutlined(cr, kFur, 1.3);
  Ellipse(cr, fx, fy + 0.3, 6.6, 6.1);
  g = Lit(fx, fy, 6.6, 0xffeadb, kSkin, 0xe2b293);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // big dark eyes, glint to the top left
  double ex = fx + d * 1.2, ey = fy - 0.3 + look_dy;
  for (double s : {-1.0, 1.0}) {
    double x = ex + s * 2.7;
    Ellipse(cr, x, ey, 1.55, 2.25);
    SetHex(cr, pal::kOutline);
    cairo_fill(cr);
    if (p.look == Look::kDown) {
      // lowered lids over the upper half: the gaze goes down
      cairo_rectangle(cr, x - 2, ey - 2.6, 4, 2.4);
      SetHex(cr, kSkin);
      cairo_fill(cr);
      cairo_move_to(cr, x - 1.9, ey - 0.3);
      cairo_line_to(cr, x + 1.9, ey - 0.3);
      SetHex(cr, pal::kOutline);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
      cairo_arc(cr, x - 0.5, ey + 0.9, 0.5, 0, 2 * M_PI);
    } else {
      cairo_arc(cr, x - 0.55, ey - 0.9, 0.6, 0, 2 * M_PI);
    }
    SetHex(cr, 0xffffff);
    cairo_fill(cr);
  }
  // cheeks and mouth
  SetHex(cr, 0xf08080, 0.45);
  for (double s : {-1.0, 1.0}) {
    Ellipse(cr, ex + s * 4.4, ey + 3, 1.5, 1);
    cairo_fill(cr);
  }
  if (p.look != Look::kDown) {
    SetHex(cr, 0x8a3a3a);
    cairo_set_line_width(cr, 0.9);
    if (p.falling) {
      Ellipse(cr, ex, ey + 4, 1.3, 1.5);
      cairo_fill(cr);
    } else {
      cairo_arc(cr, ex, ey + 2.6, 1.5, 0.4, M_PI - 0.4);
      cairo_stroke(cr);
    }
  }

  // yellow bobble hat on the hood
  {
    double tilt = p.look == Look::kUp ? -0.15 * fd : p.look == Look::kDown ? 0.12 * fd : 0;
    cairo_save(cr);
    cairo_translate(cr, hx, head_y - 6);
    cairo_rotate(cr, tilt);
    double top_y = -5.5;
    if (p.falling) {
      // the hat's soft tip and its bobble are blown up into the cell above
      cairo_new_path(cr);
      cairo_move_to(cr, -3.5, -4.5);
      cairo_curve_to(cr, -4, -10, -fd * 4, -14, -fd * 1.5, -21);
      cairo_line_to(cr, fd * 1.8, -20);
      cairo_curve_to(cr, -fd * 0.5, -14, 3, -10, 3.5, -4.5);
      cairo_close_path(cr);
      g = Lit(0, -12, 6, 0xffe27a, kHat, kHatDark);
      FillOutlinedPattern(cr, g, 1.4);
      cairo_pattern_destroy(g);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -9, 0);
    cairo_curve_to(cr, -8.5, -4.5, -4, top_y, 0, top_y);
    cairo_curve_to(cr, 4, top_y, 8.5, -4.5, 9, 0);
    cairo_close_path(cr);
    g = Lit(0, -3, 9, 0xffe27a, kHat, kHatDark);
    FillOutlinedPattern(cr, g, 1.5);
    cairo_pattern_destroy(g);
    RoundRect(cr, -9.8, -1.8, 19.6, 4, 2);
    FillOutlined(cr, kHatDark, 1.3);
    SetHex(cr, 0x9a6c10, 0.8);
    cairo_set_line_width(cr, 0.8);
    for (int k = -3; k <= 3; ++k) {
      cairo_move_to(cr, k * 2.6, -1.2);
      cairo_line_to(cr, k * 2.6, 1.6);
    }
    cairo_stroke(cr);
    double bx = p.falling ? 0 : -fd * 1.5, byy = p.falling ? -23 : top_y - 1.2;
    cairo_arc(cr, bx, byy, 3.1, 0, 2 * M_PI);
    g = Lit(bx, byy, 3.1, 0xffffff, 0xfff0b0, kHat);
    FillOutlinedPattern(cr, g, 1.4);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }

  // scarf wrapped round the neck
  RoundRect(cr, cx - 9, body_top - 1.5, 18, 4.8, 2.4);
  g = Lit(cx, body_top, 9, 0xf06a5a, pal::kScarf, 0xa02428);
  FillOutlinedPattern(cr, g, 1.4);
  cairo_pattern_destroy(g);
  SetHex(cr, 0xffffff, 0.7);
  cairo_set_line_width(cr, 1.1);
  cairo_move_to(cr, cx - 3, body_top - 2);
  cairo_line_to(cr, cx - 2, body_top + 2.5);
  cairo_move_to(cr, cx + 3, body_top - 2);
  cairo_line_to(cr, cx + 4, body_top + 2.5);
  cairo_stroke(cr);

  // front arm last, over the body
  if (d == 0) {
    Arm(cr, cx - 7, shoulder_y, -p.back_arm, 8.5, -1);
    Arm(cr, cx + 7, shoulder_y, p.front_arm, 8.5, 1);
  } else {
    Arm(cr, cx + fd * arm_out, shoulder_y, p.front_arm, arm_len, fd);
  }
}

Pose WalkPose(int step, double dir) {
  // Six frames: contact, lift, pass, contact, lift, pass, with a bob.
  static const double bob[6] = {0, -1.2, -0.8, 0, -1.2, -0.8};
  double ph = step / 6.0 * 2 * M_PI;
  Pose p;
  p.dir = dir;
  p.bob = bob[step];
  p.front_foot = 6 * std::cos(ph);
  p.back_foot = -6 * std::cos(ph);
  p.front_lift = std::max(0.0, std::sin(ph)) * 3;
  p.back_lift = std::max(0.0, -std::sin(ph)) * 3;
  p.front_arm = -0.75 * std::cos(ph);
  p.back_arm = 0.75 * std::cos(ph);
  p.scarf_flap = std::sin(ph * 2);
  return p;
}

Pose StandPose(double dir) {
  Pose p;
  p.dir = dir;
  p.front_foot = 1.5;
  p.back_foot = -1.5;
  p.front_arm = 0.25;
  p.back_arm = -0.2;
  return p;
}

// The fall on a 48 x 96 picture: the hero in the lower cell, arms thrown
// up, the scarf and hat tip streaming into the upper cell.
void DrawFall(cairo_t* cr) {
  Pose p;
  p.dir = 1;
  p.falling = true;
  p.front_foot = 4;
  p.back_foot = -4;
  p.front_lift = 3;
  p.back_lift = 1;
  p.front_arm = M_PI - 0.45;
  p.back_arm = M_PI + 0.5;
  p.scarf_flap = 0.4;
  DrawHero(cr, p, 48 + 46);
  // rush lines above the hero
  SetHex(cr, 0xffffff, 0.55);
  cairo_set_line_width(cr, 1.3);
  for (const auto& l :
       {std::array<double, 3>{9, 20, 14}, {38, 14, 16}, {14, 2, 10}, {34, 36, 9}, {42, 54, 10}}) {
    cairo_move_to(cr, l[0], l[1]);
    cairo_line_to(cr, l[0], l[1] + l[2]);
  }
  cairo_stroke(cr);
  SetHex(cr, pal::kSnow, 0.9);
  for (const auto& s :
       {std::array<double, 3>{6, 40, 1.3}, {40, 30, 1.1}, {20, 10, 0.9}, {30, 4, 1.0}}) {
    cairo_arc(cr, s[0], s[1], s[2], 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

bool GeneratePlayer(const std::string& res) {
  Canvas strip(480, 144);
  Canvas fall(48, 96);
  DrawFall(fall.cr());
  for (int f = 0; f < 30; ++f) {
    cairo_t* cr = strip.cr();
    cairo_save(cr);
    cairo_translate(cr, (f % 10) * kCell, (f / 10) * kCell);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    if (f == 17 || f == 18) {
      cairo_set_source_surface(cr, fall.surface(), 0, f == 17 ? -48 : 0);
      cairo_paint(cr);
    } else {
      DrawPlayerFrame(cr, f);
    }
    cairo_restore(cr);
  }
  return WritePng(strip, Out(res, "gfx", "player.png"));
}

}  // namespace

void DrawPlayerFrame(cairo_t* cr, int frame) {
  if (frame >= 0 && frame <= 5) return DrawHero(cr, WalkPose(frame, 1), 47);
  if (frame >= 6 && frame <= 11) return DrawHero(cr, WalkPose(frame - 6, -1), 47);
  if (frame == 17 || frame == 18) {
    Canvas fall(48, 96);
    DrawFall(fall.cr());
    cairo_save(cr);
    cairo_set_source_surface(cr, fall.surface(), 0, frame == 17 ? -48 : 0);
    cairo_rectangle(cr, 0, 0, 48, 48);
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  Pose p;
  switch (frame) {
    case 13:
      p = StandPose(-1);
      break;
    case 14:
      p = StandPose(0);
      p.look = Look::kUp;
      p.front_arm = M_PI - 0.5;  // reaching up
      p.back_arm = -0.3;
      break;
    case 15:
      p = StandPose(1);
      p.look = Look::kDown;
      p.bob = 0.5;
      break;
    case 16:
      p = StandPose(-1);
      p.look = Look::kDown;
      p.bob = 0.5;
      break;
    default:
      p = StandPose(1);
      break;  // 12 and the spare cells
  }
  DrawHero(cr, p, 47);
}

ASSETGEN_REGISTER("gfx-player", GeneratePlayer);

}  // namespace gfx
