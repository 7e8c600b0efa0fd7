// board.cpp - the tile and mark grids, cell arithmetic, the cell tests and
// the board changes of the rules.
#include "game/board.h"

// Holds the two board grids and the operations on them, turning pixels into cells and cells into
// answers. The cell functions check bounds before indexing, so callers may ask about neighbours
// beyond the edge. Rule changes take their grids and block count as arguments, which lets them run
// on another board than the global one.
TileCodes TileGrid;
TileCodes MarkGrid;

int CellToX(int column) { return BoardOriginX + (column - 1) * CellSize; }
int CellToY(int row) { return BoardOriginY + (row - 1) * CellSize; }

// Integer division truncates toward zero, so pixels a little left of the
// board (x = -39..7) still map to column 1.
int PixelToColumn(int x) { return (x - BoardOriginX) / CellSize + 1; }
// With the origin at 0 and cells of 48, y = 47 is still row 1 and y = 48 is row 2; y = -47..-1
// also gives row 1.
int PixelToRow(int y) { return (y - BoardOriginY) / CellSize + 1; }

bool CellInGrid(int column, int row) {
  return column >= 0 && column < GridColumns && row >= 0 && row < GridRows;
}

std::int32_t CellCode(const TileCodes& tiles, int column, int row) {
  // Anything beyond the arrays reads as a solid wall.
  return CellInGrid(column, row) ? tiles[column][row] : TileWall;
}

std::int32_t CellCode(int column, int row) { return CellCode(TileGrid, column, row); }

void SetCellCode(int column, int row, std::int32_t code) {
  if (CellInGrid(column, row)) TileGrid[column][row] = code;
}

std::int32_t CellMark(int column, int row) {
  return CellInGrid(column, row) ? MarkGrid[column][row] : 0;
}

void SetCellMark(int column, int row, std::int32_t mark) {
  if (CellInGrid(column, row)) MarkGrid[column][row] = mark;
}

int TestCell(const TileCodes& tiles, int x, int y, int kind) {
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);
  // Agrees with CellCode, where a cell beyond the arrays reads as a wall; row 17, just below the
  // board, therefore tests solid though no border row is stored.
  if (!CellInGrid(column, row)) return (kind == CellSolid || kind == CellOccupied) ? 1 : 0;
  return TestCode(tiles[column][row], kind);
}

int TestCell(int x, int y, int kind) { return TestCell(TileGrid, x, y, kind); }

void PutBlock(TileCodes& tiles, int& blocks_left, int column, int row) {
  if (CellInGrid(column, row)) tiles[column][row] = TileBlock;
  blocks_left -= 1;
}

void TakeSack(TileCodes& tiles, int& blocks_left, int column, int row) {
  blocks_left += BlocksPerSack;
  if (CellInGrid(column, row)) tiles[column][row] = TileEmpty;
}

bool IceBreaking(const TileCodes& marks, int column, int row) {
  return CellInGrid(column, row) && marks[column][row] > 0;
}

void MarkIceBreaking(TileCodes& marks, int column, int row) {
  if (CellInGrid(column, row)) marks[column][row] = MarkBreakingIce;
}

void BreakIce(TileCodes& tiles, TileCodes& marks, int column, int row) {
  if (!CellInGrid(column, row)) return;
  tiles[column][row] = TileEmpty;
  // The mark must go with the tile: while it is set, DrawBoardTiles skips the cell and IceBreaking
  // stays true.
  marks[column][row] = 0;
}

void ResetBoardGlobals() {
  for (int c = 0; c < GridColumns; ++c) {
    for (int r = 0; r < GridRows; ++r) {
      TileGrid[c][r] = TileEmpty;
      MarkGrid[c][r] = 0;
    }
  }
}
