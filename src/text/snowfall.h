// snowfall.h - the pool of snowflakes drifting over every screen.
#pragma once

#include <list>

class tFlake {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float xs = 0.0f;
  float ys = 0.0f;
  int img = 0;
  int angle = 0;
};

extern std::list<tFlake> FlakeList;

void SpawnFlakes(int count, int kinds);
void DrawFlakes();
void ClearFlakes();
