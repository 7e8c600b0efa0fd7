// block.cpp - deployed blocks that grow into their cell, ice tiles that crack
// and break, and the fall of both when a finished board collapses.
#include "objects/block.h"

#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/play_state.h"
#include "objects/particles.h"
#include "platform/platform.h"

void CollapseMotion(tGameObject& object, float spin_step) {
  // y is whole pixels, so nothing moves until the speed reaches 1.
  object.y = static_cast<int>(static_cast<float>(object.y) + object.velocity_y);
  object.velocity_y += 0.1f;
  if (object.x <= HalfScreenWidth) {
    object.rotation += spin_step;
    if (object.rotation > 360.0f) object.rotation = 0.0f;
  } else {
    object.rotation -= spin_step;
    if (object.rotation < 0.0f) object.rotation = 360.0f;
  }
}

void DrawScaled(const tGameObject& object, Image image, int frame) {
  SetScale(object.XScale, object.YScale);
  SetAlpha(object.alpha);
  SetRotation(object.rotation);
  DrawImage(image, static_cast<float>(object.x), static_cast<float>(object.y), frame);
  SetScale(1.0f, 1.0f);
  SetAlpha(1.0f);
  SetRotation(0.0f);
}

namespace {

bool Collapsing() { return PlayState == PlayStateLevelComplete && BoardCollapsing != 0; }

}  // namespace

Block* Block::Create(int x, int y, int frame, int head, float XScale, float YScale, float alpha,
                     int state) {
  auto* block = new Block;
  InitGameObject(block, BlockId, x, y, frame, head, XScale, YScale, alpha, state, 0, 0);
  return block;
}

void Block::DrawSelf() { DrawScaled(*this, BlockImage, 0); }

void Block::UpdateSelf() {
  if (Collapsing()) {
    CollapseMotion(*this, 0.2f);
    return;
  }
  if (state == BlockGrowing) {
    // Pops up from nothing to full size over ten frames.
    XScale += 0.1f;
    YScale += 0.1f;
    if (XScale >= 1.0f && YScale >= 1.0f) {
      state = BlockSettled;
      XScale = 1.0f;
      YScale = 1.0f;
    }
  }
}

BreakBlock* BreakBlock::Create(int x, int y, float XScale, float YScale, float alpha, int state,
                               float rotation) {
  // One breaking block per cell: the mark stays until the ice is gone.
  if (IceBreaking(MarkGrid, PixelToColumn(x), PixelToRow(y))) return nullptr;
  auto* block = new BreakBlock;
  InitGameObject(block, BreakBlockId, x, y, TileIce, 0, XScale, YScale, alpha, state,
                 static_cast<int>(rotation), static_cast<int>(NowMs()));
  return block;
}

void BreakBlock::DrawSelf() { DrawScaled(*this, TilesImage, frame - 1); }

void BreakBlock::UpdateSelf() {
  if (Collapsing()) {
    CollapseMotion(*this, 0.2f);
    return;
  }
  if (state != IceCracking) return;
  // Times are kept in 32 bits: differences are taken modulo 2^32 so they
  // stay right when the clock passes 2^31 or 2^32 ms.
  const std::uint32_t now = static_cast<std::uint32_t>(NowMs());
  // A crack step needs exactly one whole period since the last one: after a
  // long gap without updates (the pause menu) the cracks stop, the break
  // below still comes.
  if (IceCrackStepAfter(now - static_cast<std::uint32_t>(child_timer))) {
    child_timer = static_cast<int>(now);
    frame += 1;
  }
  if (IceBreaksAfter(now - static_cast<std::uint32_t>(timer))) {
    state = IceBroken;
    BreakIce(TileGrid, MarkGrid, PixelToColumn(x), PixelToRow(y));
    SpawnParticles(4, static_cast<float>(x + 24), static_cast<float>(y + 4), "blue", 2, 100.0f,
                   0.0f, 0.3f, 1.0f, 1.0f);
    PlaySfx(IceBreakSound, 2);
    RemoveObject(this);  // unlinked once this update has returned
  }
}
