// board_test.cpp - cell arithmetic, cell tests and the static tile drawer.
#include "game/board.h"

#include <gtest/gtest.h>

#include "app/resources.h"
#include "game/board_draw.h"
#include "game/game_fixture.h"

// Cells are 48 pixels square and numbered from 1, with the columns starting 8 pixels in: column 21
// begins at 8 + 20 * 48 = 968. Columns 0 and 22 lie one cell off either side.
TEST(BoardArithmetic, CellCornersOnScreen) {
  EXPECT_EQ(CellToX(1), 8);
  EXPECT_EQ(CellToY(1), 0);
  EXPECT_EQ(CellToX(21), 968);
  EXPECT_EQ(CellToY(16), 720);
  EXPECT_EQ(CellToX(0), -40);
  EXPECT_EQ(CellToX(22), 1016);
}

// The division drops the fraction toward zero, so the first cell also takes in nearly a cell of
// negative offsets: x = -39 gives -47 / 48 = 0, hence column 1, while -40 gives -1, hence column
// 0. Rounding down instead would move x = 7 to column 0.
TEST(BoardArithmetic, PixelToCellTruncatesTowardZero) {
  struct Case {
    int pixel, column;
  } cases[] = {{8, 1},   {55, 1},   {56, 2},   {7, 1},    {-39, 1},   {-40, 0},
               {-87, 0}, {-88, -1}, {967, 20}, {968, 21}, {1015, 21}, {1016, 22}};
  for (const Case& c : cases) EXPECT_EQ(PixelToColumn(c.pixel), c.column) << "x = " << c.pixel;
  EXPECT_EQ(PixelToRow(0), 1);
  EXPECT_EQ(PixelToRow(47), 1);
  EXPECT_EQ(PixelToRow(48), 2);
  EXPECT_EQ(PixelToRow(-47), 1);
  EXPECT_EQ(PixelToRow(767), 16);
}

// Mode 1 asks for solid, which holds for codes 1 to 100; mode 2 asks for occupied, which holds for
// passable codes above 100 too. A negative code counts as empty, and other modes answer 0.
TEST(BoardArithmetic, TestCellKinds) {
  ResetBoardGlobals();
  struct Case {
    int code, solid, occupied;
  } cases[] = {{0, 0, 0},   {1, 1, 1},   {50, 1, 1},  {51, 1, 1},  {90, 1, 1},
               {91, 1, 1},  {97, 1, 1},  {100, 1, 1}, {101, 0, 1}, {102, 0, 1},
               {112, 0, 1}, {114, 0, 1}, {120, 0, 1}, {-5, 0, 0}};
  // Ten pixels in and on the cell's last pixel row, so an error of one in the row arithmetic would
  // read row 8.
  const int x = CellToX(4) + 10, y = CellToY(7) + 47;
  for (const Case& c : cases) {
    TileGrid[4][7] = c.code;
    EXPECT_EQ(TestCell(x, y, 1), c.solid) << "code " << c.code;
    EXPECT_EQ(TestCell(x, y, 2), c.occupied) << "code " << c.code;
    EXPECT_EQ(TestCell(x, y, 3), 0) << "code " << c.code;
    EXPECT_EQ(TestCell(x, y, 0), 0) << "code " << c.code;
  }
  ResetBoardGlobals();
}

TEST(BoardArithmetic, CellsBeyondTheGridAreSolidAndIgnoreWrites) {
  ResetBoardGlobals();
  // Row 17 lies below the last row of the arrays, column 23 right of them.
  EXPECT_EQ(TestCell(CellToX(5), CellToY(17), 1), 1);
  EXPECT_EQ(TestCell(CellToX(5), CellToY(17), 2), 1);
  EXPECT_EQ(TestCell(CellToX(23), CellToY(3), 1), 1);
  EXPECT_EQ(TestCell(CellToX(-1), CellToY(3), 2), 1);
  // An unknown mode gives 0 even out here, where the cell reads as code 1.
  EXPECT_EQ(TestCell(CellToX(5), CellToY(17), 7), 0);
  EXPECT_EQ(CellCode(5, 17), 1);
  SetCellCode(5, 17, 99);
  SetCellMark(-1, 0, 99);
  // Still 1 rather than 99: the write was dropped. Marks outside read as 0 instead.
  EXPECT_EQ(CellCode(5, 17), 1);
  EXPECT_EQ(CellMark(-1, 0), 0);
  // The untouched top corners of the arrays are ordinary empty cells.
  EXPECT_EQ(CellCode(0, 0), 0);
}

class BoardDrawing : public GameTest {};

// Colour of tile strip frame f: every frame is a different solid colour.
std::uint32_t TileColour(int f) {
  // Red is f + 1, so frame 0 already differs from the black of a cleared screen.
  return 0xFF000000u | (static_cast<std::uint32_t>(f + 1) << 16) | 0x4080u;
}

TEST_F(BoardDrawing, DrawsStaticTilesAndSkipsSelfDrawnAndMarkedCells) {
  const int w = 48 * TileStripColumns, h = 48 * TileStripRows;
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      sheet[static_cast<std::size_t>(y) * w + x] = TileColour((y / 48) * TileStripColumns + x / 48);
  }
  WritePicture("gfx/tiles.png", w, h, sheet);
  TilesImage = LoadImageStrip("gfx\\tiles.png", 48, 48, 0, TileStripCells);
  ASSERT_NE(TilesImage, nullptr);

  // Codes 91 to 100 stay undrawn even without a mark, and a nonzero mark hides a code that would
  // otherwise be drawn.
  struct Case {
    int column, row, code, mark;
    bool drawn;
  } cases[] = {
      {1, 1, 1, 0, true},    {21, 16, 90, 0, true}, {2, 3, 51, 0, true},     {3, 3, 51, 51, false},
      {4, 3, 5, 51, false},  {5, 5, 91, 0, false},  {6, 5, 96, 0, false},    {7, 5, 97, 0, false},
      {8, 5, 98, 0, false},  {9, 5, 100, 0, false}, {10, 5, 100, 51, false}, {11, 5, 101, 0, true},
      {12, 5, 112, 0, true}, {13, 5, 120, 0, true}, {14, 5, 0, 0, false},
  };
  for (const Case& c : cases) {
    TileGrid[c.column][c.row] = c.code;
    MarkGrid[c.column][c.row] = c.mark;
  }
  ClearScreen();
  // White at full opacity leaves the sheet's colours unchanged for the exact comparison below.
  SetColor(255, 255, 255);
  SetAlpha(1.0f);
  DrawBoardTiles();
  PresentFrame();
  for (const Case& c : cases) {
    // Code n uses strip frame n - 1, so code 90 shows red 90.
    const std::uint32_t expected = c.drawn ? (TileColour(c.code - 1) & 0xFFFFFFu) : 0u;
    // The whole cell, from its top-left corner to its bottom-right pixel.
    for (int d : {0, 24, 47}) {
      const std::uint32_t pixel =
          headless::FramePixel(CellToX(c.column) + d, CellToY(c.row) + d) & 0xFFFFFFu;
      EXPECT_EQ(pixel, expected) << "code " << c.code << " mark " << c.mark << " at +" << d;
    }
  }
}
