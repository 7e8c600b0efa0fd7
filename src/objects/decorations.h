// decorations.h - snowmen and trees placed by the level file.
#pragma once

#include "objects/game_object.h"

class Snowman : public tGameObject {
 public:
  // frame is the cell's tile code, 91..96.
  static Snowman* Create(int x, int y, int frame);
  void DrawSelf() override;
  void UpdateSelf() override;
};

class Tree : public tGameObject {
 public:
  // frame is the cell's tile code, 98 or 99.
  static Tree* Create(int x, int y, int frame);
  void DrawSelf() override;
  void UpdateSelf() override;
};
