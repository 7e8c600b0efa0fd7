// player.cpp - the character the user steers: the rules of walker.h run on
// the game's board, and what they report turned into objects, sounds and
// the play state.
#include "objects/player.h"

#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/level_data.h"
#include "game/play_state.h"
#include "objects/block.h"
#include "objects/pickup.h"
#include "platform/platform.h"

namespace {

class PlatformKeys final : public WalkerKeys {
 public:
  bool Held(WalkKey key) override {
    switch (key) {
      case WalkKey::kLeft:
        return KeyHeld(KEY_LEFT) != 0;
      case WalkKey::kUp:
        return KeyHeld(KEY_UP) != 0;
      case WalkKey::kRight:
        return KeyHeld(KEY_RIGHT) != 0;
      case WalkKey::kDown:
        return KeyHeld(KEY_DOWN) != 0;
    }
    return false;
  }
  int TakeSpacePresses() override { return KeyPressed(KEY_SPACE); }
};

Walker WalkerOf(const tGameObject& o) {
  Walker w;
  w.state = o.state;
  w.x = o.x;
  w.y = o.y;
  w.dx = o.dx;
  w.dy = o.dy;
  w.xmove = o.xmove;
  w.ymove = o.ymove;
  w.head = o.head;
  w.old_head = o.old_head;
  w.frame = o.frame;
  w.framecount = o.framecount;
  w.old_frame = o.old_frame;
  w.key_delay = o.key_delay;
  w.alpha = o.alpha;
  return w;
}

void Store(const Walker& w, tGameObject& o) {
  o.state = w.state;
  o.x = w.x;
  o.y = w.y;
  o.dx = w.dx;
  o.dy = w.dy;
  o.xmove = w.xmove;
  o.ymove = w.ymove;
  o.head = w.head;
  o.old_head = w.old_head;
  o.frame = w.frame;
  o.framecount = w.framecount;
  o.old_frame = w.old_frame;
  o.key_delay = w.key_delay;
  o.alpha = w.alpha;
}

}  // namespace

Player* Player::Create(int x, int y, int frame, int head) {
  auto* player = new Player;
  InitGameObject(player, PlayerId, x, y, frame, head, 1.0f, 1.0f, 0.0f, PlayerAppearing, 0, 0);
  return player;
}

void Player::DrawSelf() {
  SetAlpha(alpha);
  DrawImage(PlayerImage, static_cast<float>(x), static_cast<float>(y), frame);
  // While falling, the scarf and bobble stream up in the cell above.
  if (head == HeadDown) {
    DrawImage(PlayerImage, static_cast<float>(x), static_cast<float>(y - CellSize), FrameFallTrail);
  }
  SetAlpha(1.0f);
}

void Player::UpdateSelf() {
  Walker walker = WalkerOf(*this);
  PlatformKeys keys;
  const WalkEvents events = walker.Update(keys, static_cast<std::uint32_t>(NowMs()), TileGrid,
                                          BlocksLeft, ScreenHeight());
  Store(walker, *this);

  for (const WalkEventAt& e : events) {
    switch (e.what) {
      case WalkEvent::kStepped:
        // The background drifts against the motion: 6 pixels per cell.
        BackgroundX -= static_cast<float>(e.x) * 0.25f;
        BackgroundY -= static_cast<float>(e.y) * 0.25f;
        break;
      case WalkEvent::kBlockPlaced:
      case WalkEvent::kBridgePlaced:
      case WalkEvent::kClimbed:
        // The block's creation marks its cell and costs one block.
        Block::Create(e.x, e.y, BlockCreateFrame, HeadNone, 0.0f, 0.0f, 1.0f, BlockGrowing);
        break;
      case WalkEvent::kPlaceRefused:
        PlaySfx(ErrorSound, 2);
        break;
      case WalkEvent::kIceUnderfoot:
        // Refused when the ice already breaks.
        BreakBlock::Create(e.x, e.y, 1.0f, 1.0f, 1.0f, IceCracking, 0.0f);
        break;
      case WalkEvent::kSackTaken:
        TakeSack(TileGrid, BlocksLeft, PixelToColumn(e.x), PixelToRow(e.y));
        PlaySfx(BellSound, 2);
        Pickup::Create(e.x + 24, e.y + 24, TileSack, HeadNone, 1.0f, 1.0f, 1.0f, PickupRising,
                       1.0f);
        break;
      case WalkEvent::kExitReached:
        // With several starts, the first player in completes the level; a
        // second arrival, in the same update or during the celebration,
        // must neither skip a level nor start the celebration again.
        if (PlayState == PlayStateLevelComplete) break;
        PlayState = PlayStateLevelComplete;
        StopChannel(MusicChannel);
        LevelDoneTime = NowMs();
        PlayMusic(JingleMusic);
        CaptionAlpha = 0.0f;
        ExitX = e.x;
        ExitY = e.y;
        LevelIndex += 1;
        break;
      case WalkEvent::kFellOut:
        // A second player of a level with several starts may fall out of the
        // broken-up board: the celebration must not turn into a restart.
        if (PlayState != PlayStateLevelComplete) PlayState = PlayStateRestart;
        break;
      default:
        break;
    }
  }
}
