// gfx_sprites.h - the board's sprites (tiles, hero, block, sack), drawn at
// the origin of a 48 x 48 cell so the strips and the illustrations of the
// instruction pages share one drawing.
#pragma once

#include <cairo.h>

namespace gfx {

constexpr int kCell = 48;

// Picture of tile code 1..120 (code 97 draws nothing).
void DrawTile(cairo_t* cr, int code);
// Hero frame 0..29 of the player strip.
void DrawPlayerFrame(cairo_t* cr, int frame);
// The deployable block of packed snow (the block picture and tile 100).
void DrawBlock(cairo_t* cr);
// The sack of blocks (the sack picture and tile 112).
void DrawSack(cairo_t* cr);

}  // namespace gfx
