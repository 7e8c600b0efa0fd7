// player.h - the character the user steers over the board.
#pragma once

#include "objects/game_object.h"

// Pixels per frame per unit of xmove / ymove: a walk takes 24 frames, a
// climb 12 and a fall step 6.
extern int WalkSpeed;
// First and last walk frame of PlayerImage for each heading
// (1 left, 2 up, 3 right, 4 down); index 0 is never consulted.
extern int PlayerFirstFrame[5];
extern int PlayerLastFrame[5];

class Player : public tGameObject {
 public:
  // (x, y) is the top-left corner of the start cell; frame 12 / head 3 faces
  // right, frame 13 / head 1 faces left.
  static Player* Create(int x, int y, int frame, int head);
  void DrawSelf() override;
  void UpdateSelf() override;

 private:
  void UpdateStanding();
  void UpdateStepping();
  void StartFall();
  void CellChecks();
  bool DeployAt(int cell_x, int cell_y);
};

void ResetPlayerGlobals();
