// game_object.h - the base of every board object and the object list.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "objects/walker.h"

// Object kinds (`id`); no class uses 6.
constexpr int PlayerId = 1;
constexpr int BlockId = 2;
constexpr int PickupId = 3;
constexpr int BreakBlockId = 4;
constexpr int AnimId = 5;
constexpr int SnowmanId = 7;
constexpr int TreeId = 8;

// state, x, y, dx, dy, xmove, ymove, head, old_head, frame, framecount,
// old_frame, key_delay and alpha come from WalkerFields, so the walker's
// rules run on the player's object itself.
class tGameObject : public WalkerFields {
 public:
  int id = 0;
  float XScale = 1.0f;
  float YScale = 1.0f;
  float rotation = 0.0f;
  int timer = 0;
  int child_timer = 0;
  float velocity_y = 0.0f;

  virtual ~tGameObject() = default;
  virtual void DrawSelf() {}
  virtual void UpdateSelf() = 0;
};

// The list owns its objects. Walks must tolerate appending at the end and
// removing the element being visited (see ObjectListWalk in game_object.cpp).
extern std::list<std::unique_ptr<tGameObject>> ObjectList;
extern int BlocksLeft;

void InitGameObject(tGameObject* object, int id, int x, int y, int frame, int head, float XScale,
                    float YScale, float alpha, int state, int rotation, int timer);
// Draws (and, when update is true, updates) every object in list order.
void WalkObjects(bool update);
// Removes one object from the list (safe during a walk).
void RemoveObject(tGameObject* object);
void ClearObjects();
void ResetObjectGlobals();
