// game_object.cpp - the common initialiser of board objects and the object
// list with its walk.
#include "objects/game_object.h"

#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "objects/particles.h"
#include "objects/walker.h"
#include "platform/platform.h"

std::list<std::unique_ptr<tGameObject>> ObjectList;
int BlocksLeft = 0;

namespace {

// The walk in progress: an object that removes itself while it is being
// visited is only unlinked once its update has returned, so the walk never
// follows a dangling link and the object never outlives its own code.
bool walking = false;
std::list<std::unique_ptr<tGameObject>>::iterator walk_position;
bool remove_current = false;

}  // namespace

void InitGameObject(tGameObject* object, int id, int x, int y, int frame, int head, float XScale,
                    float YScale, float alpha, int state, int rotation, int timer) {
  object->x = x;
  object->dx = x;
  object->y = y;
  object->dy = y;
  object->frame = frame;
  object->old_frame = frame;
  object->head = head;
  object->state = state;
  object->XScale = XScale;
  object->YScale = YScale;
  object->alpha = alpha;
  object->rotation = static_cast<float>(rotation);
  object->timer = timer;
  object->id = id;
  object->velocity_y = 0.0f;

  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);
  if (id == BlockId) {
    // A block is drawn centred in its cell and makes the cell solid at once.
    object->x += 24;
    object->y += 24;
    SpawnParticles(5, static_cast<float>(object->x), static_cast<float>(object->y), "blue", 1,
                   100.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    PutBlock(TileGrid, BlocksLeft, column, row);
    PlaySfx(DeploySound, 2);
  } else if (id == BreakBlockId) {
    // A breaking ice block takes over drawing its tile from the board.
    SpawnParticles(3, static_cast<float>(object->x + 24), static_cast<float>(object->y), "grey", 1,
                   100.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    MarkIceBreaking(MarkGrid, column, row);
    object->child_timer = static_cast<int>(NowMs());
  }
  ObjectList.emplace_back(object);
}

void WalkObjects(bool update) {
  // Objects appended during the walk land before end() and are visited in
  // this same walk.
  walking = true;
  for (walk_position = ObjectList.begin(); walk_position != ObjectList.end();) {
    remove_current = false;
    tGameObject* object = walk_position->get();
    object->DrawSelf();
    if (update) object->UpdateSelf();
    if (remove_current) {
      walk_position = ObjectList.erase(walk_position);
    } else {
      ++walk_position;
    }
  }
  walking = false;
  remove_current = false;
}

void RemoveObject(tGameObject* object) {
  for (auto it = ObjectList.begin(); it != ObjectList.end(); ++it) {
    if (it->get() != object) continue;
    if (walking && it == walk_position) {
      remove_current = true;
    } else {
      ObjectList.erase(it);
    }
    return;
  }
}

void ClearObjects() { ObjectList.clear(); }

void ResetObjectGlobals() {
  ClearObjects();
  ClearParticles();
  BlocksLeft = 0;
  ResetPlayerGlobals();
  walking = false;
  remove_current = false;
}
