// board.cpp - the tile and mark grids, cell arithmetic, cell tests and the
// drawing of the static tiles.
#include "game/board.h"

#include "app/resources.h"
#include "platform/platform.h"

std::int32_t TileGrid[23][17];
std::int32_t MarkGrid[23][17];

int CellToX(int column) { return BoardOriginX + (column - 1) * CellSize; }
int CellToY(int row) { return BoardOriginY + (row - 1) * CellSize; }

// Integer division truncates toward zero, so pixels a little left of the
// board (x = -39..7) still map to column 1.
int PixelToColumn(int x) { return (x - BoardOriginX) / CellSize + 1; }
int PixelToRow(int y) { return (y - BoardOriginY) / CellSize + 1; }

bool CellInGrid(int column, int row) {
  return column >= 0 && column <= 22 && row >= 0 && row <= 16;
}

std::int32_t CellCode(int column, int row) {
  // Anything beyond the arrays reads as a solid wall.
  return CellInGrid(column, row) ? TileGrid[column][row] : 1;
}

void SetCellCode(int column, int row, std::int32_t code) {
  if (CellInGrid(column, row)) TileGrid[column][row] = code;
}

std::int32_t CellMark(int column, int row) {
  return CellInGrid(column, row) ? MarkGrid[column][row] : 0;
}

void SetCellMark(int column, int row, std::int32_t mark) {
  if (CellInGrid(column, row)) MarkGrid[column][row] = mark;
}

int TestCell(int x, int y, int kind) {
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);
  if (!CellInGrid(column, row)) return (kind == 1 || kind == 2) ? 1 : 0;
  const std::int32_t v = TileGrid[column][row];
  if (kind == 1) return (v >= 1 && v <= 100) ? 1 : 0;
  if (kind == 2) return v > 0 ? 1 : 0;
  return 0;
}

void DrawBoardTiles() {
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) {
      const std::int32_t v = TileGrid[c][r];
      // Snowmen, trees, the invisible wall and placed blocks (91..100) draw
      // themselves or nothing; a marked cell belongs to a breaking ice block.
      const bool drawn = (v >= 1 && v <= 90) || v >= 101;
      if (drawn && MarkGrid[c][r] == 0) {
        DrawImage(TilesImage, static_cast<float>(CellToX(c)), static_cast<float>(CellToY(r)),
                  v - 1);
      }
    }
  }
}

void ResetBoardGlobals() {
  for (int c = 0; c < 23; ++c) {
    for (int r = 0; r < 17; ++r) {
      TileGrid[c][r] = 0;
      MarkGrid[c][r] = 0;
    }
  }
}
