// pickup.cpp - the sack that rises, spins and fades when collected, and the
// loose tiles that fall off the screen when a level is complete.
#include "objects/pickup.h"

#include "app/resources.h"
#include "objects/block.h"
#include "platform/platform.h"

// Runs two fading effects on the shared object list. Create passes the new object to
// InitGameObject, which puts it in the list that owns it, so callers must not delete the returned
// pointer. Each updating walk then moves and fades it until its alpha is used up.
Pickup* Pickup::Create(int x, int y, int frame, int head, float XScale, float YScale, float alpha,
                       int state, float rotation) {
  auto* pickup = new Pickup;
  InitGameObject(pickup, PickupId, x, y, frame, head, XScale, YScale, alpha, state,
                 static_cast<int>(rotation), 0);
  return pickup;
}

void Pickup::DrawSelf() { DrawScaled(*this, SackImage, 0); }

void Pickup::UpdateSelf() {
  if (state != PickupRising) return;
  y -= 1;
  rotation += 15.0f;
  if (rotation > 360.0f) rotation = 0.0f;
  alpha -= 0.03f;
  // From alpha 1 the fade takes 34 updates, so the sack ends 34 pixels higher.
  if (!(alpha > 0.0f)) state = PickupFinished;
}

Anim* Anim::Create(int x, int y, int frame, int head, float XScale, float YScale, float alpha,
                   int state, float rotation) {
  auto* anim = new Anim;
  InitGameObject(anim, AnimId, x, y, frame, head, XScale, YScale, alpha, state,
                 static_cast<int>(rotation), 0);
  return anim;
}

void Anim::DrawSelf() { DrawScaled(*this, TilesImage, frame); }

void Anim::UpdateSelf() {
  if (state != AnimFalling) return;
  CollapseMotion(*this, 0.3f);
  // From alpha 1 this lasts about 200 updates.
  alpha -= 0.005f;
  if (!(alpha > 0.0f)) state = AnimFinished;
}
