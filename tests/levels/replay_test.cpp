// replay_test.cpp - every shipped level is finished by the solution kept
// beside its source, played key by key through the real play loop from the
// level start to the level-complete state.
#include <gtest/gtest.h>

#include "game/level_file.h"
#include "game/play_state.h"
#include "level_session.h"
#include "objects/walker.h"

class Replay : public LevelSession, public ::testing::WithParamInterface<ShippedLevel> {};

TEST_P(Replay, SolutionReachesTheExit) {
  const ShippedLevel level = GetParam();
  const std::string name = LevelName(level);
  levels::KeyScript script;
  std::string error;
  ASSERT_TRUE(levels::ParseKeyScript(ReadSourceFile("levels/" + name + ".keys"), script, error))
      << name << ": " << error;
  ASSERT_FALSE(script.empty()) << name;

  bool fell_out = false;
  GameView last;
  // The tutorial's hint script as the play loop follows it: the hint shown
  // never goes back, and playing the solution brings up the last one.
  int hint = 0;
  bool went_back = false;
  auto follow_hints = [&](const GameView&) {
    if (HintFlag == 0) return;
    if (CurrentHint < hint) went_back = true;
    hint = CurrentHint;
  };
  long updates = Play(
      level.number, level.set[0] == 'e' ? 1 : 2, script,
      [&](const GameView& v) {
        last = v;
        follow_hints(v);
        if (v.player_state == PlayerDroppingOut || v.play_state == PlayStateRestart) {
          fell_out = true;
        }
        return v.play_state == PlayStatePlaying && !fell_out;
      },
      60L * 60 * 3);
  EXPECT_FALSE(fell_out) << name << " lost the player after " << updates << " updates";
  ASSERT_EQ(last.play_state, PlayStateLevelComplete)
      << name << ": no exit after " << updates << " updates";
  // The finishing update comes just after the script's last key.
  EXPECT_GT(updates, script.back().frame) << name;
  EXPECT_EQ(last.tiles[last.column][last.row], TileExit) << name << " ended off the exit";
  if (HintFlag != 0) {
    int records = 0;
    while (records < 128 && HintColumn[records + 1] != 0) ++records;
    EXPECT_EQ(hint, records) << name << ": the hint script stalled at record " << hint;
    EXPECT_FALSE(went_back) << name << ": an earlier hint came back";
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Replay, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                           std::string n = LevelName(info.param);
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return "Level" + n;
                         });
