// held_keys_test.cpp - a key held down through the end of an attempt (a
// restart, a fall into the pit, the advance to the next level) does nothing
// in the next attempt until it is pressed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_data.h"
#include "game/play_state.h"
#include "hardening/play_fixture.h"
#include "objects/game_object.h"
#include "objects/walker.h"
#include "platform/headless/headless.h"

namespace {

constexpr std::int32_t kGround = TileWall, kExit = TileExit, kStartRight = TileStartRight;

enum class Ending { kRestartKey, kPit, kExit };

struct HeldCase {
  const char* name;
  Ending ending;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// rather than the raw bytes of the struct.
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

// The player starts at column 2 facing right on a long ledge; the pit case
// ends the ledge after column 4, the exit case puts the door at column 4.
CellCodes Level(Ending ending) {
  // With kRestartKey neither branch below applies, which leaves the plain ledge over columns 1 to
  // 12. With kPit only columns 1 to 4 keep their ground.
  CellCodes cells;
  cells[{2, 13}] = kStartRight;
  for (int c = 1; c <= 12; ++c) cells[{c, 14}] = kGround;
  if (ending == Ending::kPit)
    for (int c = 5; c <= 12; ++c) cells.erase({c, 14});
  if (ending == Ending::kExit) cells[{4, 13}] = kExit;
  return cells;
}

// Null when the list holds no player. The list keeps ownership, so the test looks the player up
// afresh at each frame instead of keeping the pointer across a level load.
const tGameObject* ThePlayer() {
  for (const auto& object : ObjectList)
    if (object->id == PlayerId) return object.get();
  return nullptr;
}

class HeldKeys : public PlayFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldKeys, DoNothingInTheNextAttemptUntilPressedAgain) {
  const Ending ending = GetParam().ending;
  LevelIndex = 2;
  WriteLevel(LevelOrder[2], Level(ending));
  // Only the exit case moves on to this level, a plain ledge with room to walk right.
  WriteLevel(LevelOrder[3], Level(Ending::kRestartKey));

  enum class Step { kFirstAttempt, kEnding, kNextAttempt, kPressedAgain, kDone };
  Step step = Step::kFirstAttempt;
  int start_x = -1, x_after_wait = -1, x_after_press = -1;
  long standing_since = 0, pressed_at = 0;
  RunPlayLoop(
      [&](long f) {
        const tGameObject* player = ThePlayer();
        const bool standing = PlayState == PlayStatePlaying && SceneAlpha >= 1.0f &&
                              player != nullptr && player->state == PlayerStanding;
        switch (step) {
          case Step::kFirstAttempt:
            if (standing && start_x < 0) {
              start_x = player->x;
              headless::PressKey(KEY_RIGHT);  // held from here on
            }
            // The restart is tapped mid-walk, more than 48 past the start, while the right key
            // stays down. The other two endings come from the walk itself.
            if (start_x >= 0 && player != nullptr && player->x > start_x + 48 &&
                ending == Ending::kRestartKey) {
              headless::PressKey(KEY_R);
              headless::ReleaseKey(KEY_R);
            }
            if (PlayState != PlayStatePlaying) step = Step::kEnding;
            break;
          case Step::kEnding:
            if (PlayState == PlayStatePlaying) step = Step::kNextAttempt;
            break;
          case Step::kNextAttempt:
            // Frames where the player is not standing are passed over, so both the start and the
            // later reading are taken at rest. If standing_since is 300, x is read at frame 360
            // and again at 400.
            if (!standing) break;
            if (standing_since == 0) standing_since = f;
            if (f == standing_since) start_x = player->x;
            if (f == standing_since + 60) {
              x_after_wait = player->x;
              // The key is still down from the first attempt, so it has to go up before a press
              // can count as new.
              headless::ReleaseKey(KEY_RIGHT);
              headless::PressKey(KEY_RIGHT);
              pressed_at = f;
              step = Step::kPressedAgain;
            }
            break;
          case Step::kPressedAgain:
            if (f == pressed_at + 40) {
              x_after_press = player != nullptr ? player->x : -1;
              step = Step::kDone;
              headless::EndRun(0);
            }
            break;
          case Step::kDone:
            break;
        }
      },
      2000);
  headless::ReleaseKey(KEY_RIGHT);

  // This must come first: in a run that measured nothing, start_x and x_after_wait could both
  // still be -1 and compare equal.
  ASSERT_EQ(step, Step::kDone) << "the run never reached the next attempt";
  EXPECT_EQ(x_after_wait, start_x) << "the key held from before walked at once";
  EXPECT_GT(x_after_press, start_x) << "a fresh press walks";
}

INSTANTIATE_TEST_SUITE_P(ThroughTheEndOfAnAttempt, HeldKeys,
                         ::testing::Values(HeldCase{"restart", Ending::kRestartKey},
                                           HeldCase{"fall_into_the_pit", Ending::kPit},
                                           HeldCase{"level_advance", Ending::kExit}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) {
                           // GoogleTest allows only letters, digits and underscores here, hence
                           // the underscores in the case names.
                           return std::string(info.param.name);
                         });

}  // namespace
