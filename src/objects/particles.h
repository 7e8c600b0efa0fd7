// particles.h - sparks and shards drawn above the board and the menus.
#pragma once

#include <list>
#include <string>

// Particles sit by value in one list: SpawnParticles appends them, and each DrawParticles call
// moves, ages and draws them, then erases those whose life has run out.
class tParticle {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float xs = 0.0f;
  float ys = 0.0f;
  float alpha = 0.0f;
  int angle = 0;
  std::string color;
  int frame = 0;
  float x_scale = 0.0f;
  float y_scale = 0.0f;
  float life = 0.0f;
};

extern std::list<tParticle> ParticleList;

void SpawnParticles(int count, float x, float y, const std::string& colour, int kind, float life,
                    float xs, float ys, float x_scale, float y_scale);
void DrawParticles();
void ClearParticles();
