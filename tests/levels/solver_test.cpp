// solver_test.cpp - the solver on small boards whose answers are known:
// one that cannot be finished, one that needs a block, and ice that must be
// crossed (or waited on) at the right time.
#include "solver.h"

#include <gtest/gtest.h>

#include "board_text.h"
#include "level_source.h"
#include "search.h"

namespace {

using levels::Action;

// Rows from the top; the rows below the last given one repeat `fill`.
LevelLayout Board(std::vector<std::string> rows,
                  const std::string& fill = "#####################") {
  while (rows.size() < 16) rows.push_back(fill);
  return ParseBoardRows(rows);
}

std::vector<std::string> Sky(std::vector<std::string> low) {
  std::vector<std::string> rows(16 - low.size() - 6, ".....................");
  rows.insert(rows.end(), low.begin(), low.end());
  return rows;
}

levels::Solution WalkingOnly(const LevelLayout& grid) {
  levels::SolveOptions options;
  options.allow_blocks = false;
  return levels::Solve(grid, options);
}

}  // namespace

TEST(Solver, FourRowsUpWithThreeBlocksCannotBeDone) {
  LevelLayout grid = Board(Sky({
      "...E.................",
      "...#.................",
      "...#.................",
      "...#.................",
      ">..#.................",
  }));
  levels::Solution s = levels::Solve(grid);
  EXPECT_FALSE(s.solved);
  EXPECT_TRUE(s.exhausted);
  // The bounds see it at once; the plain search has to walk it all.
  levels::SolveOptions plain;
  plain.use_bounds = false;
  s = levels::Solve(grid, plain);
  EXPECT_FALSE(s.solved);
  EXPECT_TRUE(s.exhausted);
  EXPECT_GT(s.states, 10);

  // One row lower it takes exactly three climbs.
  grid = Board(Sky({
      "...E.................",
      "...#.................",
      "...#.................",
      ">..#.................",
  }));
  s = levels::Solve(grid);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.blocks, 3);
  const std::vector<Action> expected = {Action::kRight, Action::kRight, Action::kClimb,
                                        Action::kClimb, Action::kClimb, Action::kRight};
  EXPECT_EQ(s.actions, expected);
}

TEST(Solver, PitNeedsABridgeBlock) {
  LevelLayout grid = Board(Sky({
                               ">....E...............",
                               "###.#################",
                           }),
                           "###.#################");
  EXPECT_FALSE(WalkingOnly(grid).solved);
  levels::Solution s = levels::Solve(grid);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.blocks, 1);
  EXPECT_EQ(s.sacks, 0);
  const std::vector<Action> expected = {Action::kRight, Action::kRight, Action::kPlaceBelow,
                                        Action::kRight, Action::kRight, Action::kRight};
  EXPECT_EQ(s.actions, expected);

  // A sack on the way gives the blocks for a pit three cells wide.
  grid = Board(Sky({
                   ">$.....E.............",
                   "###...###############",
               }),
               "###...###############");
  s = levels::Solve(grid);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.blocks, 3);
  EXPECT_EQ(s.sacks, 1);
}

TEST(Solver, WalkingOnlyLevelIsReported) {
  LevelLayout grid = Board(Sky({">....E..............."}));
  levels::Solution s = WalkingOnly(grid);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.actions.size(), 5u);
  EXPECT_EQ(s.blocks, 0);
}

TEST(Solver, IceBridgeHoldsOnlyWhileYouKeepMoving) {
  // Crossing is fine: each cell breaks two seconds after the player
  // arrives above it, long after the player has walked on.
  LevelLayout grid = Board(Sky({
                               ">.......E............",
                               "##~~~~~~#############",
                           }),
                           "##......#############");
  levels::Solution s = WalkingOnly(grid);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.actions.size(), 8u);

  // A sack at the end of an ice pier pays for the six climbs to the door
  // behind the start. Three cells out and back just beat the break of the
  // first cell; from four cells out the first cell has broken and needs a
  // seventh block.
  auto pier = [](int cells) {
    // Rock all round, fences along the walk and icicles under the pier
    // leave the blocks nowhere to go but the climbing shaft and the ice
    // cells once they have broken, which keeps the search small enough to
    // prove the four-cell pier hopeless.
    const std::string rock(21, '#');
    const std::string door = "E." + rock.substr(2);
    const std::string shaft = "#." + rock.substr(2);
    std::string top = "#>ffff" + std::string(cells - 1, 'f') + "$";
    std::string ice = "######" + std::string(cells, '~');
    std::string under = "######" + std::string(cells, 'i');
    for (std::string* row : {&top, &ice, &under}) row->resize(21, '#');
    return Board({rock, rock, rock, rock, door, shaft, shaft, shaft, shaft, shaft, top, ice, under,
                  under, under, under});
  };
  s = levels::Solve(pier(3));
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.sacks, 1);
  EXPECT_EQ(s.blocks, 6);
  levels::Solution too_far = levels::Solve(pier(4));
  EXPECT_FALSE(too_far.solved);
  EXPECT_TRUE(too_far.exhausted);
}

TEST(Solver, StandingOnIceIsAWayDown) {
  LevelLayout grid = Board({
      ".....................",
      ".....................",
      ".....................",
      ".....................",
      ".....................",
      ".....................",
      ".....................",
      ".....................",
      ".....................",
      ">....................",
      "#~###################",
      "#....................",
      "#E...................",
      "#####################",
      "#####################",
      "#####################",
  });
  levels::Solution s = WalkingOnly(grid);
  ASSERT_TRUE(s.solved);
  const std::vector<Action> expected = {Action::kRight, Action::kWait};
  EXPECT_EQ(s.actions, expected);
}

// Ice already cracking is not started again when the player comes back
// above it: as in the game, one break per cell, or the solver would wait on
// a second break that never comes, or see a block placed in the emptied
// cell broken by it.
TEST(LevelAttempt, IceAlreadyBreakingIsNotStartedAgain) {
  LevelLayout grid = Board(Sky({
      ">....................",
      "#~###################",
  }));
  levels::Runner start(grid);
  ASSERT_TRUE(start.Settle());
  const levels::LevelAttempt base = start.model();
  levels::Runner walked = start;
  ASSERT_TRUE(walked.Do(Action::kRight));
  ASSERT_EQ(walked.model().breakers().size(), 1u) << "stepping onto the ice starts it breaking";
  // Straight on, and from the position as the search packs it.
  const levels::StateLayout layout(grid, base);
  std::vector<std::uint64_t> key(layout.words());
  std::string why;
  ASSERT_TRUE(layout.Encode(walked.model(), key.data(), &why)) << why;
  levels::LevelAttempt unpacked = base;
  layout.Decode(key.data(), unpacked);
  for (levels::Runner r : {walked, levels::Runner(unpacked)}) {
    ASSERT_TRUE(r.Do(Action::kLeft));  // turns round
    ASSERT_TRUE(r.Do(Action::kLeft));  // back onto the ground
    ASSERT_TRUE(r.Do(Action::kRight));
    ASSERT_TRUE(r.Do(Action::kRight));  // onto the ice again, before it breaks
    EXPECT_EQ(r.model().column(), 2);
    EXPECT_EQ(r.model().breakers().size(), 1u);
  }
}

// The attempt is lost in the update whose step ends in the bottom row, with
// the player still in that row: from there it only sinks, and the search
// looks no further (the game restarts later, once the player is out of
// sight).
TEST(LevelAttempt, IsLostAtTheDropIntoTheBottomRow) {
  std::vector<std::string> rows(14, ".....................");
  rows.push_back(">...................E");
  rows.push_back(".####################");
  levels::LevelAttempt attempt(ParseBoardRows(rows));
  ASSERT_TRUE(attempt.has_player());
  levels::KeyTimeline keys;
  while (attempt.outcome() == levels::Outcome::kPlaying && attempt.updates() < 500) {
    attempt.Update(keys);
  }
  EXPECT_EQ(attempt.outcome(), levels::Outcome::kDead);
  EXPECT_EQ(attempt.player_state(), PlayerDroppingOut);
  EXPECT_EQ(attempt.walker().y, CellToY(BoardRows));
  EXPECT_EQ(attempt.column(), 1);
}
