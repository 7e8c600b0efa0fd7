// ice_slack_test.cpp - the time a solution leaves on ice: a hesitation on
// the ice costs exactly its length, ice broken under a player standing on it
// on purpose is not counted, ice still cracking at the exit is, and every
// shipped level's kept solution leaves at least its floor.
#include "ice_slack.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "board_text.h"
#include "level_session.h"
#include "level_source.h"
#include "solver.h"

namespace {

using levels::Action;

// The rows given stand at the bottom of the board over solid rock.
LevelLayout Board(const std::vector<std::string>& low) {
  std::vector<std::string> rows(16 - low.size() - 3, ".....................");
  rows.insert(rows.end(), low.begin(), low.end());
  while (rows.size() < 16) rows.push_back("#####################");
  return ParseBoardRows(rows);
}

// The script with every key event from the start of action `index` (0-based)
// on put `delay` updates later: the player stands still that long before it.
// Every action of these fixtures is a walk, begun by holding its key.
levels::KeyScript Hesitate(const LevelLayout& grid, const std::vector<Action>& actions,
                           std::size_t index, long delay) {
  levels::KeyScript script = levels::ScriptFor(grid, actions);
  EXPECT_FALSE(script.empty());
  std::size_t started = 0;
  bool shifting = false;
  for (levels::KeyStep& step : script) {
    if (step.event == levels::KeyEvent::kHold) shifting = started++ == index || shifting;
    if (shifting) step.frame += delay;
  }
  EXPECT_GT(started, index);
  return script;
}

constexpr Action R = Action::kRight;

}  // namespace

// Over a bridge of three ice cells to the exit: standing still on one cell
// for a while takes that long off its slack and leaves the others alone.
TEST(IceSlack, AHesitationOnTheIceCostsItsLength) {
  const LevelLayout grid = Board({">...........E........", "#~~~#################"});
  const std::vector<Action> walk(12, R);
  const levels::IceSlack plain = levels::MeasureIceSlack(grid, levels::ScriptFor(grid, walk));
  ASSERT_TRUE(plain.won);
  ASSERT_EQ(plain.cells, 3);
  // Crossed at a walk, each cell is left in the update after the player
  // arrives above it and breaks two seconds (120 updates) after that arrival.
  EXPECT_GE(plain.least, 115);
  EXPECT_LE(plain.least, 120);
  struct Case {
    std::size_t action;  // the hesitation comes before this action
    long delay;
    int column;  // the ice cell it is spent on
  };
  for (const Case& c : {Case{1, 10, 2}, Case{1, 50, 2}, Case{2, 40, 3}, Case{3, 100, 4}}) {
    SCOPED_TRACE(::testing::Message() << "waiting " << c.delay << " on column " << c.column);
    const levels::IceSlack s =
        levels::MeasureIceSlack(grid, Hesitate(grid, walk, c.action, c.delay));
    EXPECT_TRUE(s.won);
    EXPECT_EQ(s.cells, 3);
    EXPECT_EQ(s.least, plain.least - c.delay);
    EXPECT_EQ(s.column, c.column);
  }
  // Waiting past the break drops the player through: no win, and that cell
  // has nothing left to measure.
  const levels::IceSlack fell = levels::MeasureIceSlack(grid, Hesitate(grid, walk, 1, 200));
  EXPECT_FALSE(fell.won);
  EXPECT_EQ(fell.cells, 0);
}

// Ice the solution stands on until it gives way is a way down, not a
// hesitation: it has no slack. Ice left behind that is still cracking when
// the exit is reached counts as it would break.
TEST(IceSlack, IceTakenDownOnPurposeIsLeftOutAndIceAtTheExitCounts) {
  const LevelLayout down = Board({">....................", "#~###################",
                                  "#E...................", "#####################"});
  levels::Solution s = levels::Solve(down);
  ASSERT_TRUE(s.solved);
  ASSERT_EQ(s.actions, (std::vector<Action>{R, Action::kWait}));
  levels::IceSlack slack = levels::MeasureIceSlack(down, levels::ScriptFor(down, s.actions));
  EXPECT_TRUE(slack.won);
  EXPECT_EQ(slack.cells, 0);

  // The same crossing of one ice cell, once with the exit right behind it
  // (reached before the ice breaks) and once far enough on that it breaks.
  const LevelLayout near = Board({">.E..................", "#~###################"});
  const LevelLayout far = Board({">...........E........", "#~###################"});
  const levels::IceSlack at_exit = levels::MeasureIceSlack(near, levels::ScriptFor(near, {R, R}));
  const levels::IceSlack broken =
      levels::MeasureIceSlack(far, levels::ScriptFor(far, std::vector<Action>(12, R)));
  ASSERT_TRUE(at_exit.won);
  ASSERT_TRUE(broken.won);
  EXPECT_EQ(at_exit.cells, 1);
  EXPECT_EQ(broken.cells, 1);
  EXPECT_EQ(at_exit.least, broken.least);
}

class ShippedIceSlack : public ::testing::TestWithParam<ShippedLevel> {};

// The level build refuses a level whose solution leaves less than its floor;
// the kept solutions beside the sources are held to the same.
TEST_P(ShippedIceSlack, KeptSolutionLeavesTheFloorOnIce) {
  const ShippedLevel level = GetParam();
  const std::string name = LevelName(level);
  levels::LevelSource source;
  std::string error;
  ASSERT_TRUE(levels::ParseLevelSource(ReadSourceFile("levels/" + name + ".txt"), source, error))
      << error;
  levels::KeyScript script;
  ASSERT_TRUE(levels::ParseKeyScript(ReadSourceFile("levels/" + name + ".keys"), script, error))
      << error;
  const levels::IceSlack slack = levels::MeasureIceSlack(source.grid, script);
  EXPECT_TRUE(slack.won) << name;
  bool has_ice = false;
  for (const auto& column : source.grid.tiles)
    for (int v : column) has_ice |= v == TileIce;
  // Thin Ice is about crossing ice and leaving it behind.
  if (level.number == 8) {
    EXPECT_GT(slack.cells, 0) << name;
  }
  if (!has_ice) {
    EXPECT_EQ(slack.cells, 0) << name;
  }
  if (slack.cells > 0) {
    const std::string set = level.set;
    char number[8];
    std::snprintf(number, sizeof number, "%03d", level.number);
    EXPECT_GE(slack.least, levels::IceSlackFloor(number, set))
        << name << ": the ice at (" << slack.column << ", " << slack.row << ")";
    std::printf("%s: %d ice cells, least slack %ld updates at (%d, %d)\n", name.c_str(),
                slack.cells, slack.least, slack.column, slack.row);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedIceSlack, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                           return "Level" + LevelName(info.param).replace(3, 1, "_");
                         });
