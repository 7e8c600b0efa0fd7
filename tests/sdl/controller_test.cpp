// controller_test.cpp - a game controller plugged in while the game runs,
// through SDL's own joystick and game-controller layers and the event queue
// the game takes in once a frame: SDL's virtual joystick stands in for the
// pad. The d-pad and the stick walk, A places a block, B pauses, Start
// accepts, Y restarts, and a pad unplugged mid-level leaves nothing held.
#include <gtest/gtest.h>

#include "app/screen_result.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_data.h"
#include "game/play_loop.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "objects/walker.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "sdl/x_fixture.h"
#include "support/steps.h"

namespace {

using steps::Scenario;

// A pad with the buttons and axes of a standard game controller, in SDL's
// own order, so SDL maps it as one.
class VirtualPad {
 public:
  bool Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.axis_mask = (1u << desc.naxes) - 1;
    desc.name = "Frostwick test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    return joystick_ != nullptr;
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, value);
  }
  void Unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

tGameObject* Player() { return FindPlayerObject(); }
bool Standing() { return Player() != nullptr && Player()->state == PlayerStanding; }
bool Stepping() { return Player() != nullptr && Player()->state == PlayerStepping; }
bool Ready() { return Standing() && SceneAlpha >= 1.0f && PlayState == PlayStatePlaying; }

class SdlControllerTest : public xtest::XTest {
 protected:
  void TearDown() override {
    pad_.Unplug();
    xtest::XTest::TearDown();
  }

  // Pressed in one frame, let go in the next.
  void Press(Scenario& s, SDL_GameControllerButton b) {
    s.Do([this, b] { pad_.Button(b, true); }).Wait(1).Do([this, b] { pad_.Button(b, false); });
  }

  VirtualPad pad_;
};

TEST_F(SdlControllerTest, APadPluggedInMidGamePlaysAndLeavesNothingHeldWhenUnplugged) {
  ASSERT_TRUE(Start("software"));
  ASSERT_TRUE(ChangeDir("res"));
  harness::PreparePlayScreen();
  MakeFolderReal("res/sfx");
  harness::WriteFile("sfx/trk_game02.ogg", harness::MakeOgg(300));
  harness::WriteFile("bin/001.lev",
                     LevelBytes(BoardCodes(Floor("....>", "#####################")), 0, 0));
  Difficulty = DifficultyStandard;
  LevelIndex = 1;

  int x0 = 0, y0 = 0;
  Scenario s;
  s.WaitUntil("the level is ready", Ready)
      .Do([&] {
        x0 = Player()->x;
        y0 = Player()->y;
        ASSERT_TRUE(pad_.Plug()) << SDL_GetError();
      })
      .WaitUntil(
          "the game opened the pad", [] { return g_platform.controllers.size() == 1; }, 10)
      // The d-pad walks one cell right.
      .Do([&] { pad_.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); })
      .WaitUntil("a step right", Stepping, 10)
      .Do([&] { pad_.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); })
      .WaitUntil("the step ends", Standing, 40)
      .Expect("one cell right", [&] { EXPECT_EQ(Player()->x, x0 + 48); })
      // The stick walks back: it turns the player, then steps.
      .Do([&] { pad_.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000); })
      .WaitUntil(
          "walking left", [&] { return Player()->x < x0 + 48; }, 60)
      .Do([&] { pad_.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0); })
      .WaitUntil("the step ends", Standing, 40)
      .Expect("back at the start", [&] { EXPECT_EQ(Player()->x, x0); });
  // A places a block beside the player, who now faces left.
  Press(s, SDL_CONTROLLER_BUTTON_A);
  s.WaitUntil(
       "a block", [] { return CountObjects(BlockId) == 1; }, 10)
      .Expect("the block is left of the player", [&] {
        EXPECT_EQ(TileGrid[PixelToColumn(x0 - 48)][PixelToRow(y0)], TileBlock);
        EXPECT_EQ(BlocksLeft, BlocksPerAttempt - 1);
      });
  // B pauses, Start takes the first item: back to play.
  Press(s, SDL_CONTROLLER_BUTTON_B);
  s.WaitUntil(
      "paused", [] { return PlayState == PlayStatePause; }, 10);
  Press(s, SDL_CONTROLLER_BUTTON_START);
  s.WaitUntil(
       "playing again", [] { return PlayState == PlayStatePlaying; }, 10)
      .Expect("the block is still there", [] { EXPECT_EQ(CountObjects(BlockId), 1); });
  // Y restarts the level: no block, every block back.
  Press(s, SDL_CONTROLLER_BUTTON_Y);
  s.WaitUntil(
       "restarting", [] { return PlayState != PlayStatePlaying; }, 10)
      .WaitUntil("the level is ready again", Ready, 300)
      .Expect("a fresh attempt",
              [&] {
                EXPECT_EQ(CountObjects(BlockId), 0);
                EXPECT_EQ(BlocksLeft, BlocksPerAttempt);
                EXPECT_EQ(Player()->x, x0);
              })
      // Walking right on the d-pad and the stick at once, the pad goes away.
      .Do([&] {
        pad_.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        pad_.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
      })
      .WaitUntil("a step right", Stepping, 10)
      .Do([&] { pad_.Unplug(); })
      .WaitUntil("the step ends", Standing, 40)
      .Wait(60)
      .Expect("nothing walks on",
              [&] {
                EXPECT_TRUE(Standing());
                EXPECT_EQ(Player()->x, x0 + 48);
                EXPECT_EQ(KeyHeld(KEY_RIGHT), 0);
                EXPECT_TRUE(g_platform.controllers.empty());
              })
      // The pad plugged in again works again.
      .Do([&] { ASSERT_TRUE(pad_.Plug()) << SDL_GetError(); })
      .WaitUntil(
          "the game opened the pad", [] { return g_platform.controllers.size() == 1; }, 10)
      .Do([&] { pad_.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); })
      .WaitUntil("a step right", Stepping, 10);

  xtest::SetFrameHook(s.OnFrame());
  try {
    PlayLoop();
  } catch (const headless::RunEnded&) {
  }
  xtest::SetFrameHook(nullptr);
  s.ExpectFinished();
}

}  // namespace
