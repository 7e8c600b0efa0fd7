// decorations.cpp - snowmen that idle and then play their little animation,
// and trees that sway between two pictures.
#include "objects/decorations.h"

#include "app/resources.h"
#include "game/board.h"
#include "game/play_state.h"
#include "platform/platform.h"

Snowman* Snowman::Create(int x, int y, int frame) {
  auto* snowman = new Snowman;
  // Each snowman idles for its own 1..5 seconds; state holds the clock
  // reading at which the idle period began.
  const int idle = RandomInt(1, 5);
  InitGameObject(snowman, SnowmanId, x, y, frame, idle, 1.0f, 1.0f, 1.0f, static_cast<int>(NowMs()),
                 0, 0);
  return snowman;
}

void Snowman::DrawSelf() {
  SetAlpha(SceneAlpha);
  if (BoardCollapsing == 0) {
    DrawImage(TilesImage, static_cast<float>(x), static_cast<float>(y), frame - 1);
  }
}

void Snowman::UpdateSelf() {
  if (head <= 0) return;  // never created that way; keeps the division safe
  // Whole periods of head x 500 ms: the animation starts once at least head
  // seconds have passed. The start time is kept in 32 bits, so the
  // difference is taken modulo 2^32 and stays right when the clock wraps.
  const std::uint32_t idle =
      static_cast<std::uint32_t>(NowMs()) - static_cast<std::uint32_t>(state);
  if (idle / static_cast<std::uint32_t>(head * 500) > 1) {
    framecount += 1;
    if (framecount == 4) {
      framecount = 0;
      frame += 1;
      if (frame == TileSnowmanLast + 1) {
        frame = TileSnowmanFirst;
        state = static_cast<int>(NowMs());
      }
    }
  }
}

Tree* Tree::Create(int x, int y, int frame) {
  auto* tree = new Tree;
  InitGameObject(tree, TreeId, x, y, frame, 0, 1.0f, 1.0f, 1.0f, 0, 1, 0);
  return tree;
}

void Tree::DrawSelf() {
  SetAlpha(SceneAlpha);
  if (BoardCollapsing == 0) {
    DrawImage(TilesImage, static_cast<float>(x), static_cast<float>(y), frame - 1);
  }
}

void Tree::UpdateSelf() {
  framecount += 1;
  if (framecount == 75) {
    framecount = 0;
    frame += 1;
    if (frame == TileTreeLast + 1) frame = TileTreeFirst;
  }
}
