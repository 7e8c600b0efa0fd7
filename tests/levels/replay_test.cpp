// replay_test.cpp - every shipped level is finished by the solution kept
// beside its source, played key by key through the real play loop from the
// level start to the level-complete state.
#include <gtest/gtest.h>

#include "level_session.h"

namespace {

struct ShippedLevel {
  int number;
  const char* set;  // "easy" or "standard"
};

const ShippedLevel kShipped[] = {
    {1, "easy"},     {3, "easy"},     {8, "easy"},     {15, "easy"},     {23, "easy"},
    {1, "standard"}, {3, "standard"}, {8, "standard"}, {15, "standard"}, {23, "standard"},
};

std::string LevelName(const ShippedLevel& level) {
  char name[32];
  std::snprintf(name, sizeof name, "%03d-%s", level.number, level.set);
  return name;
}

}  // namespace

class Replay : public LevelSession, public ::testing::WithParamInterface<ShippedLevel> {};

TEST_P(Replay, SolutionReachesTheExit) {
  const ShippedLevel level = GetParam();
  const std::string name = LevelName(level);
  levels::KeyScript script;
  std::string error;
  ASSERT_TRUE(levels::ParseKeyScript(ReadSourceFile("levels/" + name + ".keys"), script, error))
      << name << ": " << error;
  ASSERT_FALSE(script.empty()) << name;

  int blocks_low = 3;
  bool fell_out = false;
  GameView last;
  long updates = Play(
      level.number, level.set[0] == 'e' ? 1 : 2, script,
      [&](const GameView& v) {
        last = v;
        if (v.blocks_left < blocks_low) blocks_low = v.blocks_left;
        if (v.player_state == 2 || v.play_state == 5) fell_out = true;
        return v.play_state == 1 && !fell_out;
      },
      60L * 60 * 3);
  EXPECT_FALSE(fell_out) << name << " lost the player after " << updates << " updates";
  ASSERT_EQ(last.play_state, 3) << name << ": no exit after " << updates << " updates";
  // The finishing update comes just after the script's last key.
  EXPECT_GT(updates, script.back().frame) << name;
  EXPECT_EQ(last.tiles[last.column][last.row], 101) << name << " ended off the exit";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Replay, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                           std::string n = LevelName(info.param);
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return "Level" + n;
                         });
