// tutorial_hints_test.cpp - the tutorial's hints follow the player whatever
// order the steps by its first gap are taken in: after every step the hint
// shown is one for a step still to come, never one just done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/board.h"
#include "game/hint_script.h"
#include "game/level_data.h"
#include "game/play_state.h"
#include "level_session.h"
#include "level_source.h"
#include "solver.h"

namespace {

using levels::Action;

struct Order {
  const char* name;
  std::vector<Action> steps;
  std::vector<int> hints;  // the record shown after each step
};

// The records of the tutorial's script, in the order of levels/001-*.txt.
enum Record { kWalk = 1, kFall, kIce, kBeside, kClimb, kBridge, kRestart, kBridge2, kSack, kDoor };

}  // namespace

class TutorialHints : public LevelSession, public ::testing::WithParamInterface<const char*> {};

TEST_P(TutorialHints, FollowEveryOrderOfTheFirstGap) {
  const std::string set = GetParam();
  levels::LevelSource source;
  std::string error;
  ASSERT_TRUE(levels::ParseLevelSource(ReadSourceFile("levels/001-" + set + ".txt"), source, error))
      << error;
  constexpr Action R = Action::kRight;
  // From the start over the ice to the edge of the first gap: the walk hint
  // gives way on the first step, the fall hint on landing, the ice hint in
  // the middle of the ice.
  const Order prefix = {"to the gap",
                        {R, R, R, R, R, R, R, R, R},
                        {kFall, kFall, kIce, kIce, kIce, kBeside, kBeside, kBeside, kBeside}};
  const Order orders[] = {
      {"beside, climb",
       {Action::kPlace, Action::kClimb, R, R},
       {kClimb, kRestart, kRestart, kBridge2}},
      {"climb, bridge",
       {Action::kClimb, Action::kPlaceBelow, R, R},
       {kBridge, kRestart, kRestart, kBridge2}},
      {"bridge, climb",
       {Action::kPlaceBelow, R, Action::kClimb, R},
       {kBeside, kClimb, kRestart, kBridge2}},
  };
  // The second gap, the sack, the climb to the door.
  Order suffix = {"to the door",
                  {Action::kPlaceBelow, R, R, R, R, Action::kClimb, Action::kClimb},
                  {kSack, kSack, kSack, kDoor, kDoor, kDoor, kDoor}};
  if (set == "standard") {
    suffix.steps.push_back(Action::kClimb);
    suffix.hints.push_back(kDoor);
  } else {
    // On the easy board the sack's arrow stands in the cell before the sack,
    // its text clear of the door one row up: standing there is enough.
    suffix.hints[2] = kDoor;
  }
  for (int i = 0; i < 3; ++i) {
    suffix.steps.push_back(R);
    suffix.hints.push_back(kDoor);
  }

  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    std::vector<Action> actions;
    std::vector<int> expected;
    std::vector<const char*> stretch;
    for (const Order* part : {&prefix, &order, static_cast<const Order*>(&suffix)}) {
      actions.insert(actions.end(), part->steps.begin(), part->steps.end());
      expected.insert(expected.end(), part->hints.begin(), part->hints.end());
      stretch.insert(stretch.end(), part->steps.size(), part->name);
    }
    const levels::KeyScript script = levels::ScriptFor(source.grid, actions);
    ASSERT_FALSE(script.empty()) << "an action of the order failed";
    // The first key event of each action: every action but a plain place
    // begins by holding its arrow key, and a place is a lone Space press.
    // The hint that event meets is the one the action before it left.
    std::vector<long> starts;
    for (std::size_t k = 0; k < script.size(); ++k) {
      const levels::KeyStep& step = script[k];
      const bool after_hold = k > 0 && script[k - 1].event == levels::KeyEvent::kHold &&
                              script[k - 1].frame == step.frame;
      if (step.event == levels::KeyEvent::kHold ||
          (step.event == levels::KeyEvent::kPress && !after_hold))
        starts.push_back(step.frame);
    }
    ASSERT_EQ(starts.size(), actions.size());
    starts.erase(starts.begin());
    std::vector<int> shown(1, 0);
    int last_playing = 0;
    Play(
        1, set == "easy" ? DifficultyEasy : DifficultyStandard, script,
        [&](const GameView& v) {
          shown.push_back(CurrentHint);
          if (v.play_state == PlayStatePlaying) last_playing = CurrentHint;
          return v.play_state == PlayStatePlaying;
        },
        60L * 60 * 2);
    for (std::size_t k = 0; k < actions.size(); ++k) {
      const int hint = k + 1 < actions.size()
                           ? (starts[k] < static_cast<long>(shown.size()) ? shown[starts[k]] : -1)
                           : last_playing;
      EXPECT_EQ(hint, expected[k]) << "after step " << k + 1 << " (" << stretch[k] << ", "
                                   << levels::ActionName(actions[k]) << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, TutorialHints, ::testing::Values("easy", "standard"));

// Every arrow sits in an empty cell beside what it is about, so it covers
// nothing: the first points at the signpost, the sack's at the sack, the
// last at the door.
TEST_P(TutorialHints, ArrowsSitBesideWhatTheyPointAt) {
  const std::string set = GetParam();
  Play(
      1, set == "easy" ? DifficultyEasy : DifficultyStandard, {},
      [](const GameView&) { return false; }, 1);
  int records = 0;
  while (records < HintRecordCount && HintColumn[records + 1] != 0) ++records;
  ASSERT_EQ(records, kDoor);
  for (int i = 1; i <= records; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TileGrid[HintColumn[i]][HintRow[i]], TileEmpty) << "the arrow covers its cell";
    const int c = HintTargetColumn(i), r = HintTargetRow(i);
    EXPECT_TRUE(c != HintColumn[i] || r != HintRow[i]) << "the arrow points at its own cell";
    EXPECT_LE(std::abs(c - HintColumn[i]), 1);
    EXPECT_LE(std::abs(r - HintRow[i]), 1);
  }
  EXPECT_EQ(TileGrid[HintTargetColumn(kWalk)][HintTargetRow(kWalk)], 117);  // the signpost
  EXPECT_EQ(TileGrid[HintTargetColumn(kSack)][HintTargetRow(kSack)], TileSack);
  EXPECT_EQ(TileGrid[HintTargetColumn(kDoor)][HintTargetRow(kDoor)], TileExit);
}
