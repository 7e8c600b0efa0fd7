// board.h - the 21 x 16 board: tile and mark grids, cell arithmetic,
// cell tests and the static tile drawer.
#pragma once

#include <cstdint>

constexpr int CellSize = 48;
constexpr int BoardColumns = 21;
constexpr int BoardRows = 16;
constexpr int BoardOriginX = 8;
constexpr int BoardOriginY = 0;

// Indexed [column][row], column 0..22, row 0..16.
extern std::int32_t TileGrid[23][17];
extern std::int32_t MarkGrid[23][17];

int CellToX(int column);
int CellToY(int row);
int PixelToColumn(int x);
int PixelToRow(int y);
// kind 1: solid (code 1..100); kind 2: occupied (code > 0); else 0.
// Cells outside the grids count as solid and occupied.
int TestCell(int x, int y, int kind);

// Safe grid access for the board objects: a cell outside the arrays reads as
// code 1 (solid and occupied) and ignores writes.
bool CellInGrid(int column, int row);
std::int32_t CellCode(int column, int row);
void SetCellCode(int column, int row, std::int32_t code);
std::int32_t CellMark(int column, int row);
void SetCellMark(int column, int row, std::int32_t mark);
void DrawBoardTiles();
void ResetBoardGlobals();
