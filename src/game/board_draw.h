// board_draw.h - drawing the static tiles of the board.
#pragma once

// Draws every static tile of the play area from TileGrid, with the current
// colour and alpha (the caller sets them).
void DrawBoardTiles();
