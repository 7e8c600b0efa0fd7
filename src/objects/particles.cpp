// particles.cpp - sparks and shards: spawning, moving, fading, drawing, retiring.
#include "objects/particles.h"

#include "app/resources.h"
#include "platform/platform.h"
#include "text/colour_text.h"

std::list<tParticle> ParticleList;

namespace {

// A uniform value in [0, 1) with a random sign; the sign is drawn first.
float SignedUnitSpeed() {
  const int sign = RandomInt(0, 1);
  const float u = RandomFloat(0.0f, 1.0f);
  return sign == 0 ? -u : u;
}

}  // namespace

void SpawnParticles(int count, float x, float y, const std::string& colour, int kind, float life,
                    float xs, float ys, float x_scale, float y_scale) {
  // Both kinds choose their own random speeds; the speed arguments are kept
  // in the signature for the callers' sake only.
  (void)xs;
  (void)ys;
  // Only sparks (1) and shards (2) know how to age: any other kind would
  // never lose life and so would never leave the list.
  if (kind != 1 && kind != 2) return;
  for (int i = 0; i < count; ++i) {
    tParticle p;
    p.x = x;
    p.y = y;
    if (kind == 1) {
      p.xs = SignedUnitSpeed();
      p.ys = SignedUnitSpeed();
    } else {
      p.xs = RandomFloat(-1.0f, 1.0f);
      p.ys = static_cast<float>(RandomInt(1, 3));
    }
    p.alpha = 1.0f;
    p.angle = RandomInt(1, 360);
    p.color = colour;
    p.frame = kind;
    p.life = life;
    p.x_scale = x_scale;
    p.y_scale = y_scale;
    ParticleList.push_back(std::move(p));
  }
}

void DrawParticles() {
  for (auto it = ParticleList.begin(); it != ParticleList.end();) {
    tParticle& p = *it;
    p.x += p.xs;
    p.y += p.ys;
    // Opacity comes from the life before this frame's loss, so a spark of
    // life L is drawn L times, the last time at opacity 1/100.
    if (p.frame == 1) {
      p.alpha = p.life / 100.0f;
      p.angle += 3;
      p.life -= 1.0f;
    } else {
      p.alpha = p.life / 200.0f;
      p.angle += 6;
      p.life -= 2.0f;
    }
    if (p.angle > 360) p.angle = 0;
    // An unknown colour name keeps whatever colour is set.
    int r = 0, g = 0, b = 0;
    if (LookupColourName(p.color, r, g, b, false)) SetColor(r, g, b);
    SetScale(p.x_scale, p.y_scale);
    SetAlpha(p.alpha);
    SetRotation(static_cast<float>(p.angle));
    DrawImage(ParticlesImage, p.x, p.y, p.frame - 1);
    if (p.life > 0.0f) {
      ++it;
    } else {
      it = ParticleList.erase(it);
    }
  }
  SetAlpha(1.0f);
  SetRotation(0.0f);
  SetScale(1.0f, 1.0f);
  SetColor(255, 255, 255);
}

void ClearParticles() { ParticleList.clear(); }
