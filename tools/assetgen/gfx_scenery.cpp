// gfx_scenery.cpp - painted scenery shared by the title and level backgrounds.
#include "gfx_scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gfx {

// Fills a rectangle with a purely vertical blend. Stop positions are fractions of h, with 0 at y
// and 1 at y + h, and x and w affect only the area covered.
void Gradient(cairo_t* cr, double x, double y, double w, double h,
              std::initializer_list<std::pair<double, std::uint32_t>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  for (const auto& [at, hex] : stops) AddStop(g, at, hex);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Scatters count stars over the rectangle. Each star makes the same six calls on rng in the same
// order whichever size it gets, so adding, dropping or reordering a call changes every later star
// and whatever is drawn afterwards from the same generator.
void Stars(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, double alpha) {
  for (int i = 0; i < count; ++i) {
    double sx = x + rng.Range(0, w), sy = y + rng.Range(0, h);
    // About one star in ten comes from the larger range. The smaller range ends at 1.2, so only
    // larger stars can pass the 1.5 test for a cross.
    double r = rng.Uniform() < 0.9 ? rng.Range(0.5, 1.2) : rng.Range(1.3, 2.0);
    double a = alpha * rng.Range(0.35, 1.0);
    SetHex(cr, rng.Uniform() < 0.2 ? 0xfff2d0 : 0xeaf2ff, a);
    cairo_arc(cr, sx, sy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    if (r > 1.5) {
      // the brightest get a soft twinkle cross
      SetHex(cr, 0xffffff, a * 0.5);
      cairo_set_line_width(cr, 0.8);
      cairo_move_to(cr, sx - r * 3, sy);
      cairo_line_to(cr, sx + r * 3, sy);
      cairo_move_to(cr, sx, sy - r * 3);
      cairo_line_to(cr, sx, sy + r * 3);
      cairo_stroke(cr);
    }
  }
}

// Builds the curtain from narrow vertical strips whose hem, height and brightness follow sines of
// the position across the width. The three random phases vary the shape between calls. w is a
// divisor and must not be zero.
void Aurora(cairo_t* cr, Rng& rng, double w, double base_y, double height, double alpha) {
  double p1 = rng.Range(0, 6.28), p2 = rng.Range(0, 6.28), p3 = rng.Range(0, 6.28);
  // columns two pixels wide that neither overlap nor leave gaps, so the
  // curtain shows no seams
  for (double x = -10; x < w + 10; x += 2) {
    double t = x / w;
    double hem = base_y + 40 * std::sin(t * 5.1 + p1) + 22 * std::sin(t * 11.3 + p2);
    double intensity = 0.5 + 0.5 * std::sin(t * 7.7 + p3);
    // Squaring narrows the bright bands, and the floor of 0.25 keeps the dim parts visible. A mid
    // value of 0.5 becomes 0.25 + 0.75 * 0.25, about 0.44.
    intensity = 0.25 + 0.75 * intensity * intensity;
    // The factor stays between 0.2 and 1.0, so with a positive height the top is above the hem and
    // no strip collapses. Both end stops are fully transparent, which leaves neither edge hard.
    double top = hem - height * (0.6 + 0.4 * std::sin(t * 3.3 + p2));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, hem);
    AddStop(g, 0, pal::kAuroraViolet, 0);
    AddStop(g, 0.55, pal::kAuroraViolet, alpha * 0.35 * intensity);
    AddStop(g, 0.85, pal::kAuroraGreen, alpha * intensity);
    AddStop(g, 1, pal::kAuroraGreen, 0);
    cairo_rectangle(cr, x, top, 2, hem - top);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// alpha scales the halo, the disc and the spots together, so the moon can be faded as a whole. The
// halo is drawn first and reaches four radii out.
void Moon(cairo_t* cr, double x, double y, double r, double alpha) {
  Glow(cr, x, y, r * 4, 0xdfe8ff, 0.18 * alpha);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
  AddStop(g, 0, 0xffffff, alpha);
  AddStop(g, 1, 0xd8e2f4, alpha);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetHex(cr, 0xb8c6e0, 0.35 * alpha);
  // The spots are given as x, y and size in units of the radius, so they scale with the moon. For
  // r = 40 the second lies 10 right and 12 below the centre with a radius of 6.4.
  for (const auto& c :
       {std::array<double, 3>{-0.3, -0.1, 0.22}, {0.25, 0.3, 0.16}, {0.1, -0.4, 0.12}}) {
    cairo_arc(cr, x + c[0] * r, y + c[1] * r, c[2] * r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Draws one jagged hill line filled down to bottom. Heights in h are relative, with positive
// values rising above base_y by h * amp. They are not clamped, so a crest can rise above base_y -
// amp, where the gradient just continues its first colour.
void Ridge(cairo_t* cr, Rng& rng, double w, double base_y, double amp, double bottom,
           std::uint32_t top, std::uint32_t low, double snow_alpha) {
  // midpoint displacement over 2^n + 1 points
  const int n = 129;
  std::vector<double> h(n, 0.0);
  h[0] = rng.Range(-0.5, 0.5);
  h[n - 1] = rng.Range(-0.5, 0.5);
  // Each pass sets the points midway between those already known, at steps of 64, 32 and so on
  // down to 1. The random push shrinks by 1.8 per pass, from 1 at first to about 1/34 at the
  // seventh. This needs n to be a power of two plus one, or the halving would miss points.
  for (int step = (n - 1) / 2, scale = 1; step >= 1; step /= 2, ++scale) {
    for (int i = step; i < n - 1; i += step * 2)
      h[i] = (h[i - step] + h[i + step]) / 2 + rng.Range(-1, 1) / std::pow(1.8, scale - 1);
  }
  auto crest = [&](int i) { return base_y - h[i] * amp; };
  cairo_new_path(cr);
  cairo_move_to(cr, -2, bottom);
  for (int i = 0; i < n; ++i) cairo_line_to(cr, -2 + (w + 4) * i / (n - 1), crest(i));
  cairo_line_to(cr, w + 2, bottom);
  cairo_close_path(cr);
  // The fill below clears the path, so the outline is copied for use as the snow's clip. The copy
  // is released at the end whether or not snow is drawn.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, base_y - amp, 0, bottom);
  AddStop(g, 0, top);
  AddStop(g, 1, low);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (snow_alpha > 0) {
    // snow on the crest, thinning with height below it
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The upper edge is lifted 2 above the crest and trimmed by the clip, so no bare sliver shows
    // along the top. After cairo_new_path the first line_to acts as a move_to.
    for (int i = 0; i < n; ++i) cairo_line_to(cr, -2 + (w + 4) * i / (n - 1), crest(i) - 2);
    for (int i = n - 1; i >= 0; --i) {
      // Depth is 2 to 10 where h is zero or below, and 12 to 20 where h is 1, so higher crests
      // carry more snow. It cannot fall below 2, which keeps this lower edge under the crest.
      double depth = 6 + 10 * std::max(0.0, h[i]) + 4 * std::sin(i * 1.7);
      cairo_line_to(cr, -2 + (w + 4) * i / (n - 1), crest(i) + depth);
    }
    cairo_close_path(cr);
    SetHex(cr, pal::kSnow, snow_alpha);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_path_destroy(path);
}

// Draws a mountain row as the upper envelope of count tent shapes, then shades and snows it inside
// the same silhouette. Each peak falls in its own slot, between 20 and 80 percent across: with w =
// 960 and count = 4, the first is at x 48 to 192. With count 0 only a rippled line around base_y
// remains.
void Peaks(cairo_t* cr, Rng& rng, double w, double base_y, double height, int count, double bottom,
           std::uint32_t top, std::uint32_t low, double snow_alpha) {
  struct Peak {
    double x, h, slope_l, slope_r;
  };
  std::vector<Peak> peaks;
  for (int i = 0; i < count; ++i)
    peaks.push_back({w * (i + rng.Range(0.2, 0.8)) / count, height * rng.Range(0.55, 1.0),
                     rng.Range(0.6, 1.1), rng.Range(0.6, 1.1)});
  const int n = 321;
  std::vector<double> crest(n), shape(n);
  double p1 = rng.Range(0, 6.28);
  for (int i = 0; i < n; ++i) {
    // best starts at 0, so the ground between peaks does not sink below base_y before the ripple
    // is added. A peak of height 100 with a left slope of 0.8 contributes 60 at 50 to its left,
    // and the tallest contribution wins.
    double x = w * i / (n - 1), best = 0;
    for (const Peak& p : peaks) {
      double d = x - p.x;
      best = std::max(best, p.h - std::abs(d) * (d < 0 ? p.slope_l : p.slope_r));
    }
    // shape keeps the clean slopes and crest adds ripples of up to 9. The shading pass tests
    // shape, because ripples in crest would chop one face into many slivers.
    shape[i] = base_y - best;
    crest[i] = shape[i] - 6 * std::sin(x * 0.05 + p1) - 3 * std::sin(x * 0.13);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -2, bottom);
  for (int i = 0; i < n; ++i) cairo_line_to(cr, w * i / (n - 1), crest[i]);
  cairo_line_to(cr, w + 2, bottom);
  cairo_close_path(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, base_y - height, 0, bottom);
  AddStop(g, 0, top);
  AddStop(g, 1, low);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // shaded faces on every slope that falls to the right, the light being on
  // the left; the lit and shaded halves of a peak meet on a line below it
  cairo_save(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Either branch advances i: the test below guarantees one falling step, so j ends at least one
  // past i. The faces gather in one path and are filled once, so places where they overlap are not
  // darkened twice.
  for (int i = 0; i + 1 < n;) {
    if (shape[i + 1] <= shape[i]) {  // the peaks' own slopes, not the roughness
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && shape[j + 1] > shape[j]) ++j;
    // one face from i to j: along the crest, then back along a slanted foot
    double lean = height * 0.25;
    cairo_move_to(cr, w * i / (n - 1), crest[i]);
    for (int k = i + 1; k <= j; ++k) cairo_line_to(cr, w * k / (n - 1), crest[k]);
    cairo_line_to(cr, w * j / (n - 1) - lean, bottom);
    cairo_line_to(cr, w * i / (n - 1) - lean, bottom);
    cairo_close_path(cr);
    i = j;
  }
  SetHex(cr, 0x1a2a4a, 0.16);
  cairo_fill(cr);
  cairo_restore(cr);
  if (snow_alpha > 0) {
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    for (const Peak& p : peaks) {
      // The cap covers the top 35 percent of the peak, and dividing depth by a slope gives the
      // horizontal reach on that side. With a height of 200 and a slope of 1.0, it goes 70 down
      // and 70 out.
      double top_y = base_y - p.h, depth = p.h * 0.35;
      cairo_move_to(cr, p.x, top_y - 2);
      cairo_line_to(cr, p.x + depth / p.slope_r, top_y + depth);
      // Walks from right to left along the cap's lower edge. The sine moves it between 0.4 and 1.0
      // of the depth, which gives the snow a ragged hem.
      for (int k = 5; k >= -5; --k)
        cairo_line_to(cr, p.x + k * depth / 5 / (k > 0 ? p.slope_r : p.slope_l),
                      top_y + depth * (0.7 + 0.3 * std::sin(k * 2.1)) - std::abs(k) * 0);
      cairo_line_to(cr, p.x - depth / p.slope_l, top_y + depth);
      cairo_close_path(cr);
      SetHex(cr, pal::kSnow, snow_alpha);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  cairo_path_destroy(path);
}

// x is the trunk's centre and base_y the ground, and nearly all sizes are fractions of height. A
// snow_alpha of 0 leaves a plain silhouette in the body colour.
void Fir(cairo_t* cr, double x, double base_y, double height, std::uint32_t body,
         std::uint32_t snow, double snow_alpha) {
  double half = height * 0.32;
  cairo_rectangle(cr, x - height * 0.03, base_y - height * 0.12, height * 0.06, height * 0.12);
  SetHex(cr, body);
  cairo_fill(cr);
  const int tiers = 4;
  for (int t = 0; t < tiers; ++t) {
    // Tiers start 0.2 of the height apart but are 0.36 tall, so they overlap without gaps. The
    // lowest ends at 0.04 of the height above the ground, leaving that much trunk in view. For a
    // height of 100 the half widths grow from 18.8 to 32.
    double top = base_y - height + t * height * 0.2;
    double bot = top + height * 0.36;
    double hw = half * (0.45 + 0.55 * (t + 1) / tiers);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + hw * 0.4, top + (bot - top) * 0.4, x + hw * 0.8, bot - 3, x + hw, bot);
    cairo_curve_to(cr, x + hw * 0.3, bot - (bot - top) * 0.08, x - hw * 0.3,
                   bot - (bot - top) * 0.08, x - hw, bot);
    cairo_curve_to(cr, x - hw * 0.8, bot - 3, x - hw * 0.4, top + (bot - top) * 0.4, x, top);
    cairo_close_path(cr);
    SetHex(cr, body);
    cairo_fill(cr);
    if (snow_alpha > 0) {
      cairo_move_to(cr, x, top + 1);
      cairo_curve_to(cr, x - hw * 0.35, top + (bot - top) * 0.35, x - hw * 0.7, bot - 6,
                     x - hw * 0.85, bot - 2);
      cairo_curve_to(cr, x - hw * 0.3, bot - (bot - top) * 0.25, x + hw * 0.2,
                     bot - (bot - top) * 0.3, x + hw * 0.75, bot - 3);
      cairo_curve_to(cr, x + hw * 0.5, top + (bot - top) * 0.4, x + hw * 0.2,
                     top + (bot - top) * 0.2, x, top + 1);
      cairo_close_path(cr);
      SetHex(cr, snow, snow_alpha);
      cairo_fill(cr);
    }
  }
}

// x is the left wall and base_y the ground; w and h measure the walls alone, while the roof rises
// another 0.42 w above them and overhangs by a tenth of w on either side. light runs from 0 for
// dark windows to 1 for fully lit.
void Cabin(cairo_t* cr, double x, double base_y, double w, double h, std::uint32_t wall,
           std::uint32_t roof_snow, double light) {
  double roof_h = w * 0.42;
  // chimney
  cairo_rectangle(cr, x + w * 0.62, base_y - h - roof_h * 0.9, w * 0.12, roof_h * 0.6);
  SetRgb(cr, MixHex(wall, 0x000000, 0.2));
  cairo_fill(cr);
  cairo_rectangle(cr, x, base_y - h, w, h);
  SetHex(cr, wall);
  cairo_fill(cr);
  // plank lines
  SetRgb(cr, MixHex(wall, 0x000000, 0.25), 0.5);
  cairo_set_line_width(cr, 1);
  for (double yy = base_y - h + 7; yy < base_y; yy += 7) {
    cairo_move_to(cr, x, yy);
    cairo_line_to(cr, x + w, yy);
  }
  cairo_stroke(cr);
  // snowy roof with overhang
  cairo_move_to(cr, x - w * 0.1, base_y - h + 2);
  cairo_line_to(cr, x + w / 2, base_y - h - roof_h);
  cairo_line_to(cr, x + w * 1.1, base_y - h + 2);
  cairo_curve_to(cr, x + w * 0.8, base_y - h + 8, x + w * 0.2, base_y - h + 8, x - w * 0.1,
                 base_y - h + 2);
  cairo_close_path(cr);
  SetHex(cr, roof_snow);
  cairo_fill(cr);
  // windows with a warm glow
  int windows = w > 70 ? 2 : 1;
  for (int i = 0; i < windows; ++i) {
    // Two windows sit at 0.28 and 0.72 of the width, evenly about the middle; a cabin no wider
    // than 70 gets one in the centre. A pane's width stops growing at 16, reached when w is 80.
    double wx = windows == 1 ? x + w / 2 : x + w * (0.28 + 0.44 * i);
    double wy = base_y - h * 0.55;
    double ww = std::min(16.0, w * 0.2), wh = ww * 0.9;
    if (light > 0) Glow(cr, wx, wy, ww * 2.4, pal::kLamp, 0.35 * light);
    cairo_rectangle(cr, wx - ww / 2, wy - wh / 2, ww, wh);
    SetRgb(cr, MixHex(0x34405a, pal::kWindow, light));
    cairo_fill(cr);
    SetRgb(cr, MixHex(wall, 0x000000, 0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, wx, wy - wh / 2);
    cairo_line_to(cr, wx, wy + wh / 2);
    cairo_move_to(cr, wx - ww / 2, wy);
    cairo_line_to(cr, wx + ww / 2, wy);
    cairo_stroke(cr);
  }
}

// Fills rolling ground from a wavy top edge down to bottom. The two sines add up to at most 15
// either way, which is why the gradient starts at y - 15. w is a divisor here and must not be
// zero.
void SnowField(cairo_t* cr, Rng& rng, double w, double y, double bottom, std::uint32_t top,
               std::uint32_t low) {
  double p1 = rng.Range(0, 6.28), p2 = rng.Range(0, 6.28);
  cairo_new_path(cr);
  cairo_move_to(cr, -2, bottom);
  for (double x = -2; x <= w + 2; x += 8)
    cairo_line_to(cr, x, y + 10 * std::sin(x / w * 6 + p1) + 5 * std::sin(x / w * 17 + p2));
  cairo_line_to(cr, w + 2, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 15, 0, bottom);
  AddStop(g, 0, top);
  AddStop(g, 1, low);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace gfx
