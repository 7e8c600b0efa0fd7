// pickup.h - the floating sack of a collected pickup and the falling tiles of
// a finished board.
#pragma once

#include "objects/game_object.h"

// States of a Pickup: it rises while PickupRising and stops once faded out.
constexpr int PickupRising = 1;
constexpr int PickupFinished = -1;

// States of an Anim: it falls while AnimFalling and stops once faded out.
constexpr int AnimFalling = 1;
constexpr int AnimFinished = -1;

class Pickup : public tGameObject {
 public:
  // (x, y) is the centre of the collected sack's cell.
  static Pickup* Create(int x, int y, int frame, int head, float XScale, float YScale, float alpha,
                        int state, float rotation);
  void DrawSelf() override;
  void UpdateSelf() override;
};

class Anim : public tGameObject {
 public:
  // frame is a frame of the tile strip (tile code - 1).
  static Anim* Create(int x, int y, int frame, int head, float XScale, float YScale, float alpha,
                      int state, float rotation);
  void DrawSelf() override;
  void UpdateSelf() override;
};
