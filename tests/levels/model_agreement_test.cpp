// model_agreement_test.cpp - the solver's level attempt against the real
// game, the same rules under two hosts: random action sequences on several
// boards are played by both, and
// after every action the player's cell, heading, BlocksLeft, every tile
// code and the outcome (playing, level complete, fallen out) must agree.
#include <gtest/gtest.h>

#include <random>

#include "game/board.h"
#include "game/play_state.h"
#include "level_session.h"
#include "level_source.h"
#include "solver.h"

namespace {

struct Snapshot {
  long updates;
  levels::Outcome outcome;
  int column, row, head, blocks;
  std::int32_t tiles[22][17];
};

Snapshot Take(const levels::LevelAttempt& m) {
  Snapshot s{};
  s.updates = m.updates();
  s.outcome = m.outcome();
  s.column = m.column();
  s.row = m.row();
  s.head = m.head();
  s.blocks = m.blocks_left();
  for (int c = 1; c <= 21; ++c)
    for (int r = 1; r <= 16; ++r) s.tiles[c][r] = m.tile(c, r);
  return s;
}

// Random actions from the level start until the attempt ends or `count`
// actions have been played; walks are favoured so the player gets around.
levels::Runner RandomRun(const LevelLayout& grid, unsigned seed, int count,
                         std::vector<Snapshot>& snapshots) {
  using levels::Action;
  const Action menu[] = {Action::kLeft,  Action::kRight,      Action::kLeft,  Action::kRight,
                         Action::kPlace, Action::kPlaceBelow, Action::kClimb, Action::kWait};
  std::mt19937 rng(seed);
  levels::Runner runner(grid);
  runner.set_recording(true);
  EXPECT_TRUE(runner.Settle());
  for (int n = 0; n < count && runner.model().outcome() == levels::Outcome::kPlaying; ++n) {
    for (int tries = 0; tries < 20; ++tries) {
      levels::Runner next = runner;
      if (!next.Do(menu[rng() % std::size(menu)])) continue;
      runner = next;
      snapshots.push_back(Take(runner.model()));
      break;
    }
  }
  return runner;
}

struct Board {
  const char* name;
  int number;                     // file number in res/bin
  int difficulty;                 // 1 easy set, 2 standard set
  std::vector<std::string> rows;  // empty: a shipped level's source
};

std::vector<std::string> FixtureRows(const char* low1, const char* low2, const char* low3,
                                     const char* low4,
                                     const char* bottom = "#####################") {
  std::vector<std::string> rows(11, ".....................");
  rows.push_back(low1);
  rows.push_back(low2);
  rows.push_back(low3);
  rows.push_back(low4);
  rows.push_back(bottom);
  return rows;
}

}  // namespace

class ModelAgreement : public LevelSession {
 protected:
  void Check(const Board& board, int runs, int actions) {
    levels::LevelSource level;
    std::string text, error;
    if (board.rows.empty()) {
      char path[64];
      std::snprintf(path, sizeof path, "levels/%03d-%s.txt", board.number,
                    board.difficulty == 1 ? "easy" : "standard");
      text = ReadSourceFile(path);
    } else {
      text = "background 0\ngrid\n";
      for (const std::string& r : board.rows) text += r + "\n";
    }
    ASSERT_TRUE(levels::ParseLevelSource(text, level, error)) << board.name << ": " << error;
    if (!board.rows.empty()) {
      char path[32];
      std::snprintf(path, sizeof path, "bin/%03d.lev", board.number);
      harness::WriteFile(path, levels::EncodeLev(level));
    }
    for (int run = 0; run < runs; ++run) {
      std::vector<Snapshot> snapshots;
      levels::Runner model = RandomRun(level.grid, 1000u * board.number + run, actions, snapshots);
      ASSERT_FALSE(snapshots.empty()) << board.name;
      std::size_t next = 0;
      int mismatches = 0;
      Play(
          board.number, board.difficulty, model.script(),
          [&](const GameView& v) {
            while (next < snapshots.size() && snapshots[next].updates < v.updates) ++next;
            if (next == snapshots.size()) return false;
            const Snapshot& s = snapshots[next];
            if (s.updates != v.updates) return true;
            ++next;
            SCOPED_TRACE(std::string(board.name) + " run " + std::to_string(run) + " after " +
                         std::to_string(v.updates) + " updates");
            const int outcome = s.outcome == levels::Outcome::kWon    ? 3
                                : s.outcome == levels::Outcome::kDead ? 2
                                                                      : 0;
            EXPECT_EQ(outcome == 3, v.play_state == PlayStateLevelComplete);
            EXPECT_EQ(outcome == 2, v.player_state == PlayerDroppingOut);
            EXPECT_EQ(s.column, v.column);
            EXPECT_EQ(s.row, v.row);
            EXPECT_EQ(s.blocks, v.blocks_left);
            if (outcome == 0) {
              EXPECT_EQ(s.head, v.head);
            }
            for (int c = 1; c <= 21; ++c)
              for (int r = 1; r <= 16; ++r)
                if (s.tiles[c][r] != v.tiles[c][r]) ++mismatches;
            EXPECT_EQ(mismatches, 0);
            return mismatches == 0 && !::testing::Test::HasFailure();
          },
          snapshots.back().updates + 1);
      ASSERT_EQ(next, snapshots.size()) << board.name << " run " << run << " stopped early";
    }
  }
};

TEST_F(ModelAgreement, FixtureBoards) {
  const Board boards[] = {
      // Ice bridges and an ice floor over pits, sacks, a door to fall into.
      {"ice", 90, 2,
       FixtureRows(".....................", "..$......$...........", ">..~~~~#..~~...#~~~#.",
                   "####...#.....E#...#.#")},
      // Ledges that carry, decorations that refuse blocks, snowman and tree.
      {"ledges", 91, 2,
       FixtureRows("........====.........", "..l......8......T....", "<..###......b...###..",
                   "######.....###.######")},
      // A staircase of walls to climb, with a sack up top and gaps between.
      {"steps", 92, 2,
       FixtureRows(".........#...$.......", "......#..#..###......", ">..#..#..#..###..~~~.",
                   "#######..######..###.", "#######..#####..#####")},
  };
  for (const Board& b : boards) Check(b, 6, 40);
}

TEST_F(ModelAgreement, ShippedLevels) {
  for (int number : {1, 3, 8, 15, 23})
    for (int difficulty : {1, 2}) {
      Board b{"shipped", number, difficulty, {}};
      Check(b, 2, 40);
    }
}
