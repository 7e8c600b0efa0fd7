// gfx_icons.cpp - the desktop icons: the hero's portrait on a round
// night-blue tile, at every size of the hicolor theme.
#include <algorithm>
#include <cmath>
#include <string>

#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "registry.h"

namespace gfx {
namespace {

void Icon(cairo_t* cr, double s) {
  double r = s * 0.22;
  RoundRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, r);
  cairo_path_t* tile = cairo_copy_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
  AddStop(g, 0, pal::kSkyDeep);
  AddStop(g, 1, pal::kSkyLow);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_append_path(cr, tile);
  cairo_clip(cr);
  if (s >= 48) {
    SetHex(cr, 0xffffff, 0.6);
    Snowflake(cr, s * 0.18, s * 0.2, s * 0.07, std::max(1.0, s / 64));
    Snowflake(cr, s * 0.84, s * 0.3, s * 0.05, std::max(1.0, s / 64));
  }
  // snow along the bottom
  Ellipse(cr, s * 0.5, s * 1.02, s * 0.7, s * 0.2);
  SetHex(cr, pal::kSnow);
  cairo_fill(cr);
  // the hero's head and shoulders, filling the tile
  cairo_save(cr);
  // small icons show the face alone, larger ones head and shoulders
  double k = s <= 32 ? s / 30.0 : s * 0.92 / 34;
  if (s <= 32)
    cairo_translate(cr, s * 0.5 - 24.5 * k, s * 0.04 - 1 * k);
  else
    cairo_translate(cr, s * 0.5 - 24 * k, s * 0.06);
  cairo_scale(cr, k, k);
  DrawPlayerFrame(cr, 14);
  cairo_restore(cr);
  cairo_restore(cr);
  cairo_append_path(cr, tile);
  SetHex(cr, pal::kOutline);
  cairo_set_line_width(cr, std::max(1.0, s / 40));
  cairo_stroke(cr);
  cairo_path_destroy(tile);
}

bool GenerateIcons(const std::string& res) {
  for (int s : {16, 32, 48, 64, 128, 256}) {
    Canvas c(s, s);
    Icon(c.cr(), s);
    std::string dir = "icons/hicolor/" + std::to_string(s) + "x" + std::to_string(s) + "/apps";
    if (!WritePng(c, Out(res, dir, "frostwick.png"))) return false;
  }
  return true;
}

}  // namespace

ASSETGEN_REGISTER("icons", GenerateIcons);

}  // namespace gfx
