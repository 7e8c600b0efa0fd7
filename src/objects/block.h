// block.h - blocks the player deploys and ice tiles that break under it.
#pragma once

#include "objects/game_object.h"
#include "platform/platform.h"

// States of a Block.
constexpr int BlockSettled = 0;
constexpr int BlockGrowing = 1;
// The frame the player hands a new block (a block does not draw with it).
constexpr int BlockCreateFrame = 58;

// States of a BreakBlock.
constexpr int IceCracking = 0;
constexpr int IceBroken = 1;

class Block : public tGameObject {
 public:
  // (x, y) is the top-left corner of the target cell.
  static Block* Create(int x, int y, int frame, int head, float XScale, float YScale, float alpha,
                       int state);
  void DrawSelf() override;
  void UpdateSelf() override;
};

class BreakBlock : public tGameObject {
 public:
  // Returns nullptr (and does nothing) when the cell already breaks.
  static BreakBlock* Create(int x, int y, float XScale, float YScale, float alpha, int state,
                            float rotation);
  void DrawSelf() override;
  void UpdateSelf() override;
};

// One frame of a finished board falling apart: the object drops with growing
// speed and spins, left half one way, right half the other.
void CollapseMotion(tGameObject& object, float spin_step);

// Draws one frame of an image at the object's draw point with its scale,
// alpha and rotation, then puts the drawing state back to 1, 1 and 0.
void DrawScaled(const tGameObject& object, Image image, int frame);
