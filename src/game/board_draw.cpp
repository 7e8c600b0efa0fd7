// board_draw.cpp - drawing the static tiles of the board.
#include "game/board_draw.h"

#include "app/resources.h"
#include "game/board.h"
#include "platform/platform.h"

void DrawBoardTiles() {
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      const std::int32_t v = TileGrid[c][r];
      // Snowmen, trees, the invisible wall and placed blocks (91..100) draw
      // themselves or nothing; a marked cell belongs to a breaking ice block.
      const bool drawn = (v >= TileWall && v <= TileStaticLast) || v >= TileExit;
      if (drawn && MarkGrid[c][r] == 0) {
        DrawImage(TilesImage, static_cast<float>(CellToX(c)), static_cast<float>(CellToY(r)),
                  v - 1);
      }
    }
  }
}
