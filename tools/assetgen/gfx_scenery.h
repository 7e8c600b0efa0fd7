// gfx_scenery.h - painted scenery shared by the title background and the
// level backgrounds: skies, stars, aurora, ridges, firs, cabins, snow.
// Scenery has no outlines; the sprites in front of it carry those.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "gfx_draw.h"

namespace gfx {

// Vertical gradient over the rectangle, stops as (position 0..1, hex).
void Gradient(cairo_t* cr, double x, double y, double w, double h,
              std::initializer_list<std::pair<double, std::uint32_t>> stops);
void Stars(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, double alpha);
// Curtains of aurora whose lower hem follows a gentle wave around base_y.
void Aurora(cairo_t* cr, Rng& rng, double w, double base_y, double height, double alpha);
void Moon(cairo_t* cr, double x, double y, double r, double alpha);
// A rolling ridge filling from its crest down to bottom; with snow_alpha > 0
// its crest wears a band of snow, deeper on the higher parts.
void Ridge(cairo_t* cr, Rng& rng, double w, double base_y, double amp, double bottom,
           std::uint32_t top, std::uint32_t low, double snow_alpha);
// Sharper mountains: `count` peaks rising up to `height` above base_y, with
// snow on their upper slopes.
void Peaks(cairo_t* cr, Rng& rng, double w, double base_y, double height, int count, double bottom,
           std::uint32_t top, std::uint32_t low, double snow_alpha);
// Fir silhouette standing on (x, base_y).
void Fir(cairo_t* cr, double x, double base_y, double height, std::uint32_t body,
         std::uint32_t snow, double snow_alpha);
// Cabin standing on (x, base_y) with a snowy roof and lit windows.
void Cabin(cairo_t* cr, double x, double base_y, double w, double h, std::uint32_t wall,
           std::uint32_t roof_snow, double light);
// Rolling snow field from y down to bottom.
void SnowField(cairo_t* cr, Rng& rng, double w, double y, double bottom, std::uint32_t top,
               std::uint32_t low);

}  // namespace gfx
