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

// The game's board for the walker's reports: each change is made by the
// object that shows it, whose creation writes the board (a block fills its
// cell and costs one; breaking ice marks its cell, and is refused when the
// cell already breaks); a sack's cell is emptied here.
class ObjectBoard {
 public:
  void PutBlock(const WalkEventAt& e, int, int) {
    Block::Create(e.x, e.y, BlockCreateFrame, HeadNone, 0.0f, 0.0f, 1.0f, BlockGrowing);
  }
  bool StartIce(const WalkEventAt& e, int, int) {
    return BreakBlock::Create(e.x, e.y, 1.0f, 1.0f, 1.0f, IceCracking, 0.0f) != nullptr;
  }
  void TakeSack(const WalkEventAt&, int column, int row) {
    ::TakeSack(TileGrid, BlocksLeft, column, row);
  }
};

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
  // The rules move this object itself: its fields are the walker's.
  PlatformKeys keys;
  const WalkEvents events = WalkRules(*this).Update(keys, static_cast<std::uint32_t>(NowMs()),
                                                    TileGrid, BlocksLeft, ScreenHeight());

  // Each report's board change first, decided as for the level tools, then
  // the sounds and play state that go with it, report by report in the order
  // of the update. The game counts a loss only once the player has sunk out
  // of sight (kFellOut), not at the drop into the bottom row as the level
  // tools do: the restart comes when nothing more can be seen.
  ObjectBoard board;
  for (const WalkEventAt& e : events) {
    const BoardChangeAt done = ApplyWalkReport(e, board);
    switch (e.what) {
      case WalkEvent::kStepped:
        // The background drifts against the motion: 6 pixels per cell.
        BackgroundX -= static_cast<float>(e.x) * 0.25f;
        BackgroundY -= static_cast<float>(e.y) * 0.25f;
        break;
      case WalkEvent::kPlaceRefused:
        PlaySfx(ErrorSound, 2);
        break;
      default:
        break;
    }
    switch (done.what) {
      case BoardChange::kSackTaken:
        PlaySfx(BellSound, 2);
        Pickup::Create(e.x + 24, e.y + 24, TileSack, HeadNone, 1.0f, 1.0f, 1.0f, PickupRising,
                       1.0f);
        break;
      case BoardChange::kExitReached:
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
      case BoardChange::kFellOut:
        // A second player of a level with several starts may fall out of the
        // broken-up board: the celebration must not turn into a restart.
        if (PlayState != PlayStateLevelComplete) PlayState = PlayStateRestart;
        break;
      case BoardChange::kBlockPut:            // the block shows and sounds itself
      case BoardChange::kIceCracking:         // so does the breaking ice
      case BoardChange::kIceAlreadyCracking:  // its breaking block is there
      case BoardChange::kDroppedIntoPit:      // sinking: the restart comes at kFellOut
      case BoardChange::kNone:
        break;
    }
  }
}
