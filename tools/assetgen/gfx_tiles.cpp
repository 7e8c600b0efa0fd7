// gfx_tiles.cpp - the tile strip (a cell of 48 x 48 for every code of the
// tile table but 0, TileStripColumns to a row) and
// the block and sack pictures that share their drawings.
#include <string>

#include "game/board.h"
#include "gfx_draw.h"
#include "gfx_sprites.h"
#include "gfx_tile_parts.h"
#include "registry.h"

namespace gfx {
namespace {

bool GenerateTiles(const std::string& res) {
  // Each tile is drawn on a cell of its own, so a tile looks the same
  // wherever it sits in the strip and matches the block and sack pictures.
  Canvas strip(TileStripColumns * kCell, TileStripRows * kCell);
  for (int code = 1; code <= TileLast; ++code) {
    Canvas cell(kCell, kCell);
    DrawTile(cell.cr(), code);
    const int at = TileStripCell(code);
    cairo_set_source_surface(strip.cr(), cell.surface(), (at % TileStripColumns) * kCell,
                             (at / TileStripColumns) * kCell);
    cairo_paint(strip.cr());
  }
  Canvas block(48, 48);
  DrawTile(block.cr(), TileBlock);
  Canvas sack(48, 48);
  DrawTile(sack.cr(), TileSack);
  return WritePng(strip, Out(res, "gfx", "tiles.png")) &&
         WritePng(block, Out(res, "gfx", "block.png")) &&
         WritePng(sack, Out(res, "gfx", "sack.png"));
}

}  // namespace

void DrawTile(cairo_t* cr, int code) {
  using namespace tiles;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (code >= 1 && code <= 16) return DrawTerrain(cr, Set::kGround, code - 1);
  if (code >= 17 && code <= 32) return DrawTerrain(cr, Set::kStone, code - 17);
  if (code >= 33 && code <= 48) return DrawTerrain(cr, Set::kRock, code - 33);
  if (code >= 55 && code <= 70) return DrawTerrain(cr, Set::kBeams, code - 55);
  if (code >= 71 && code <= 86) return DrawTerrain(cr, Set::kCave, code - 71);
  if (code >= TileSnowmanFirst && code <= TileSnowmanLast)
    return DrawSnowman(cr, code - TileSnowmanFirst);
  if (code > TileExit && code <= TileExitOpen) return DrawExit(cr, code - TileExit);
  switch (code) {
    case 49:
      return DrawCrate(cr);
    case 50:
      return DrawBoulder(cr);
    case TileIce:
      return DrawIce(cr, 0);
    case 52:
      return DrawIce(cr, 1);
    case 53:
      return DrawIce(cr, 2);
    case 54:
      return DrawIce(cr, 3);
    case 87:
      return DrawChimney(cr);
    case 88:
      return DrawPillar(cr);
    case 89:
      return DrawHayBale(cr);
    case 90:
      return DrawChest(cr);
    case TileTreeFirst:
      return DrawTree(cr, 0);
    case TileTreeLast:
      return DrawTree(cr, 1);
    case TileBlock:
      return DrawBlock(cr);
    case TileExit:
      return DrawExit(cr, 0);
    case 108:
      return DrawLedge(cr, 0);
    case 109:
      return DrawLedge(cr, 1);
    case 110:
      return DrawLedge(cr, 2);
    case TileStartRight:
      return DrawStartMarker(cr, true);
    case TileSack:
      return DrawSack(cr);
    case TileStartLeft:
      return DrawStartMarker(cr, false);
    case 114:
      return DrawLampPost(cr);
    case 115:
      return DrawFence(cr);
    case 116:
      return DrawSapling(cr);
    case 117:
      return DrawSignpost(cr);
    case 118:
      return DrawIcicles(cr);
    case 119:
      return DrawLantern(cr);
    case 120:
      return DrawBush(cr);
    default:
      return;  // 97, the invisible wall, stays empty
  }
}

ASSETGEN_REGISTER("gfx-tiles", GenerateTiles);

}  // namespace gfx
