// board.h - the 21 x 16 board: tile codes, the tile and mark grids, cell
// arithmetic, the cell tests and the board changes the rules make (blocks,
// sacks, breaking ice). No drawing here: see board_draw.h.
#pragma once

#include <cstdint>

#include "game/tiles.h"

constexpr int CellSize = 48;
constexpr int BoardColumns = 21;
constexpr int BoardRows = 16;
constexpr int BoardOriginX = 8;
constexpr int BoardOriginY = 0;

// The grids hold a border around the play area: column 0 and column 22,
// and row 0 above it. There is no border row below row 16.
constexpr int GridColumns = BoardColumns + 2;  // 23
constexpr int GridRows = BoardRows + 1;        // 17
using TileCodes = std::int32_t[GridColumns][GridRows];

// The tile strip ends here.
constexpr std::int32_t TileLast = TileCodeLast;

// MarkGrid: a cell whose ice is breaking carries this mark; its tile is then
// drawn by the breaking object, not by the board.
constexpr std::int32_t MarkBreakingIce = TileIce;

// Kinds of TestCell.
constexpr int CellSolid = 1;     // code 1..100: cannot be walked into
constexpr int CellOccupied = 2;  // code above 0: takes no block, cannot be climbed into

// Solid: 1..100, walls, decorations and placed blocks (the tile table's
// solid rows).
constexpr bool TileIsSolid(std::int32_t code) {
  const TileKind* k = TileKindOf(code);
  return k != nullptr && k->solid;
}
// The cell test of one code: 1 when it is of the kind asked, else 0 (also
// for any other kind).
constexpr int TestCode(std::int32_t code, int kind) {
  if (kind == CellSolid) return TileIsSolid(code) ? 1 : 0;
  if (kind == CellOccupied) return code > TileEmpty ? 1 : 0;
  return 0;
}
// Whether a player arriving above the cell stays on it: everything but an
// empty cell, the exit, the sack and the passable tiles above the start codes.
constexpr bool TileCarries(std::int32_t code) {
  const TileKind* k = TileKindOf(code);
  return k != nullptr && k->carries;
}

// Indexed [column][row], column 0..22, row 0..16.
extern TileCodes TileGrid;
extern TileCodes MarkGrid;

int CellToX(int column);
int CellToY(int row);
int PixelToColumn(int x);
int PixelToRow(int y);

// The cell tests on any grid of tile codes: kind CellSolid or CellOccupied,
// any other kind gives 0. Cells outside the grid count as solid and occupied.
int TestCell(const TileCodes& tiles, int x, int y, int kind);
// The same on TileGrid.
int TestCell(int x, int y, int kind);

// Safe grid access: a cell outside the arrays reads as code 1 (solid and
// occupied) and ignores writes.
bool CellInGrid(int column, int row);
std::int32_t CellCode(const TileCodes& tiles, int column, int row);
std::int32_t CellCode(int column, int row);
void SetCellCode(int column, int row, std::int32_t code);
std::int32_t CellMark(int column, int row);
void SetCellMark(int column, int row, std::int32_t mark);

// The board changes of the rules, on any pair of grids and block count; the
// game applies them to TileGrid, MarkGrid and BlocksLeft. The walker's
// reports reach them through ApplyWalkReport (objects/walker.h).
// A placed block fills its cell for the rest of the attempt and costs one.
void PutBlock(TileCodes& tiles, int& blocks_left, int column, int row);
// A sack gives three blocks and leaves its cell empty.
void TakeSack(TileCodes& tiles, int& blocks_left, int column, int row);
constexpr int BlocksPerSack = 3;
// Blocks at the start of every level attempt.
constexpr int BlocksPerAttempt = 3;

// Ice: at most one break per cell, told by the mark; once more than
// IceBreakMs have passed since it started, the cell empties. The cracks
// show a step each time exactly one whole IceCrackStepMs has passed since
// the last step (a longer gap, as under the pause menu, shows none).
constexpr std::uint32_t IceBreakMs = 2000;
constexpr std::uint32_t IceCrackStepMs = 600;
bool IceBreaking(const TileCodes& marks, int column, int row);
void MarkIceBreaking(TileCodes& marks, int column, int row);
constexpr bool IceBreaksAfter(std::uint32_t ms_since_start) { return ms_since_start > IceBreakMs; }
constexpr bool IceCrackStepAfter(std::uint32_t ms_since_step) {
  return ms_since_step / IceCrackStepMs == 1;
}
void BreakIce(TileCodes& tiles, TileCodes& marks, int column, int row);

void ResetBoardGlobals();
