// player.h - the character the user steers over the board.
#pragma once

#include "objects/game_object.h"
#include "objects/walker.h"

class Player : public tGameObject {
 public:
  // (x, y) is the top-left corner of the start cell; frame 12 / head 3 faces
  // right, frame 13 / head 1 faces left.
  static Player* Create(int x, int y, int frame, int head);
  void DrawSelf() override;
  // Runs the rules (walker.h) on the keys, the clock and TileGrid, then
  // turns what happened into blocks, breaking ice, sacks, sounds, the
  // background's drift and the play state.
  void UpdateSelf() override;
};
