// snowfall.cpp - the pool of snowflakes drifting over every screen.
//
// Flakes that pass the bottom edge are recycled at the top rather than
// deleted, so the pool keeps the size the player chose.
#include "text/snowfall.h"

#include "app/resources.h"
#include "platform/platform.h"

std::list<tFlake> FlakeList;

namespace {

// The flake picture is 13 pixels square: a flake leaves once its corner is
// that far below the screen and comes back that far above it.
constexpr float kFlakeSize = 13.0f;

// The angle matters only modulo a full turn. Once it reaches 2^24 (after
// about three days) a float no longer holds every whole degree and the int
// would overflow some 400 days later, so it is folded back by whole turns:
// the flake turns on exactly as before.
constexpr int kAngleFold = 1 << 24;

void NewDrift(tFlake& f, int kinds) {
  f.xs = RandomFloat(-0.5f, 0.5f);
  f.ys = RandomFloat(0.1f, 0.5f);
  f.img = RandomInt(1, kinds);
}

}  // namespace

void SpawnFlakes(int count, int kinds) {
  for (int i = 1; i <= count; ++i) {
    tFlake f;
    f.x = static_cast<float>(RandomInt(1, ScreenWidth()));
    f.y = static_cast<float>(RandomInt(1, ScreenHeight()));
    NewDrift(f, kinds);
    f.angle = RandomInt(1, 360);
    FlakeList.push_back(f);
  }
}

// Moves, recycles and draws every flake, then puts alpha and rotation back.
void DrawFlakes() {
  for (tFlake& f : FlakeList) {
    f.x += f.xs;
    f.y += f.ys;
    if (f.angle >= kAngleFold) f.angle %= 360;
    f.angle += 1;
    if (f.y > ScreenHeight() + kFlakeSize) {
      f.x = static_cast<float>(RandomInt(1, ScreenWidth()));
      f.y = -kFlakeSize;
      NewDrift(f, 2);
    }
    SetRotation(static_cast<float>(f.angle));
    SetAlpha(0.75f);
    DrawImage(FlakesImage, f.x, f.y, f.img - 1);
  }
  SetAlpha(1.0f);
  SetRotation(0.0f);
}

void ClearFlakes() { FlakeList.clear(); }
