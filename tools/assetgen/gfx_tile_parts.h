// gfx_tile_parts.h - the drawings the tile strip is made of, shared by the
// files that draw them: joining terrain, single solids, board objects and
// decorations. Each draws one 48 x 48 cell at the origin.
#pragma once

#include <cairo.h>

namespace gfx::tiles {

// The joining terrain sets; a piece is chosen by its mask, 1 for the cell
// above being of the same set, 2 right, 4 below, 8 left.
enum class Set { kGround, kStone, kRock, kBeams, kCave };
void DrawTerrain(cairo_t* cr, Set set, int mask);

// Small snow cap sitting on top of a single solid between x0 and x1.
void LittleCap(cairo_t* cr, double x0, double x1, double y, double depth);

// Single solids; crack 0 is whole ice, 1..3 the crack stages.
void DrawCrate(cairo_t* cr);
void DrawBoulder(cairo_t* cr);
void DrawIce(cairo_t* cr, int crack);
void DrawChimney(cairo_t* cr);
void DrawPillar(cairo_t* cr);
void DrawHayBale(cairo_t* cr);
void DrawChest(cairo_t* cr);

// Board objects: snowman frames 0..5, fir frames 0..1, exit door open 0..6,
// ledge parts 0 left end, 1 middle, 2 right end.
void DrawSnowman(cairo_t* cr, int frame);
void DrawTree(cairo_t* cr, int frame);
void DrawExit(cairo_t* cr, int open);
void DrawLedge(cairo_t* cr, int part);
void DrawStartMarker(cairo_t* cr, bool facing_right);

// Decorations passed through.
void DrawLampPost(cairo_t* cr);
void DrawFence(cairo_t* cr);
void DrawSapling(cairo_t* cr);
void DrawSignpost(cairo_t* cr);
void DrawIcicles(cairo_t* cr);
void DrawLantern(cairo_t* cr);
void DrawBush(cairo_t* cr);

}  // namespace gfx::tiles
