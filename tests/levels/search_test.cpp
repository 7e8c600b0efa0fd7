// search_test.cpp - the search's shortcuts against the long way round: a
// step jumped to its arrival and a position packed and unpacked play on as
// the game's rules do update by update; the bounds give up on no position
// that leads to the door; a search that runs out of room says so.
#include "search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "board_text.h"
#include "game/tiles.h"
#include "level_session.h"
#include "level_source.h"
#include "solver.h"

namespace {

using levels::Action;

// Rows from the top; missing rows above are sky.
LevelLayout Board(std::vector<std::string> rows) {
  while (rows.size() < 16) rows.insert(rows.begin(), ".....................");
  return ParseBoardRows(rows);
}

LevelLayout Shipped(const ShippedLevel& level) {
  return ParseLevelText(ReadSourceFile("levels/" + LevelName(level) + ".txt"));
}

// Everything of an attempt that decides its future, the clock as the
// updates since `since`.
struct Seen {
  levels::Outcome outcome;
  int column, row, head, blocks, placed, sacks;
  long elapsed;
  std::vector<std::int32_t> tiles;
  std::vector<std::array<long, 3>> ice;  // column, row, age of each crack, by cell
  bool operator==(const Seen&) const = default;
};

Seen See(const levels::LevelAttempt& m, long since) {
  Seen s{
      m.outcome(),     m.column(),          m.row(), m.head(), m.blocks_left(), m.blocks_placed(),
      m.sacks_taken(), m.updates() - since, {},      {}};
  for (int c = 1; c <= BoardColumns; ++c)
    for (int r = 1; r <= BoardRows; ++r) s.tiles.push_back(m.tile(c, r));
  for (const levels::Breaker& b : m.breakers())
    s.ice.push_back({b.column, b.row, m.updates() - b.update});
  std::sort(s.ice.begin(), s.ice.end());
  return s;
}

// The same random actions played three ways: update by update, with steps
// jumped, and from each position packed and unpacked again (once straight
// from the unpacked attempt, once unpacked over the attempt of the position
// before and another action from this one, as the search reuses its runner). After every action all
// must agree, and so must their packed positions. Counts the actions compared into `compared`.
void PlayThreeWays(const LevelLayout& grid, unsigned seed, int count, const std::string& name,
                   int& compared) {
  const Action menu[] = {Action::kLeft,  Action::kRight,      Action::kLeft,  Action::kRight,
                         Action::kPlace, Action::kPlaceBelow, Action::kClimb, Action::kWait};
  std::mt19937 rng(seed);
  levels::Runner plain(grid), jumping(grid);
  plain.set_jumps(false);
  ASSERT_TRUE(plain.Settle());
  ASSERT_TRUE(jumping.Settle());
  const levels::StateLayout layout(grid, jumping.model());
  std::vector<std::uint64_t> a(layout.words()), b(layout.words());
  std::string why;
  levels::LevelAttempt unpacked = jumping.model();
  levels::Runner reused(unpacked);
  std::vector<std::uint64_t> before(layout.words());
  ASSERT_TRUE(layout.Encode(unpacked, before.data(), &why)) << why;
  layout.Decode(before.data(), reused.attempt());
  for (int n = 0; n < count && plain.model().outcome() == levels::Outcome::kPlaying; ++n) {
    SCOPED_TRACE(name + " seed " + std::to_string(seed) + " action " + std::to_string(n));
    ASSERT_TRUE(layout.Encode(plain.model(), a.data(), &why)) << why;
    layout.Decode(a.data(), unpacked);
    levels::Runner packed(unpacked);
    const long from[] = {plain.model().updates(), packed.model().updates()};
    const Action act = menu[rng() % std::size(menu)];
    layout.Redecode(before.data(), a.data(), reused.attempt());
    reused.ClearKeys();
    reused.Do(menu[rng() % std::size(menu)]);
    layout.Redecode(a.data(), a.data(), reused.attempt());
    reused.ClearKeys();
    before = a;
    // An action that fails leaves no defined state: go on from before it.
    const levels::Runner plain_before = plain, jumping_before = jumping;
    const bool done = plain.Do(act);
    ASSERT_EQ(done, jumping.Do(act)) << levels::ActionName(act);
    ASSERT_EQ(done, packed.Do(act)) << levels::ActionName(act);
    ASSERT_EQ(done, reused.Do(act)) << levels::ActionName(act);
    if (!done) {
      plain = plain_before;
      jumping = jumping_before;
      continue;
    }
    ++compared;
    const Seen s = See(plain.model(), from[0]);
    ASSERT_TRUE(s == See(jumping.model(), from[0])) << levels::ActionName(act);
    ASSERT_TRUE(s == See(packed.model(), from[1])) << levels::ActionName(act);
    ASSERT_TRUE(s == See(reused.model(), from[1])) << levels::ActionName(act);
    if (s.outcome != levels::Outcome::kPlaying) break;
    ASSERT_TRUE(layout.Encode(plain.model(), a.data(), &why)) << why;
    ASSERT_TRUE(layout.EncodeFrom(a.data(), packed.model(), b.data(), &why)) << why;
    ASSERT_EQ(a, b) << "the packed positions differ";
  }
}

}  // namespace

TEST(SearchShortcuts, JumpsAndPackedPositionsPlayAsUpdateByUpdate) {
  const std::vector<std::pair<const char*, LevelLayout>> boards = {
      {"ice", Board({"..$......$...........", ">..~~~~#..~~...#~~~#.", "####...#.....E#...#.#",
                     "#####################"})},
      {"ledges", Board({"........====.........", "..l......8......T....", "<..###......b...###..",
                        "######.....###.######", "#####################"})},
      {"steps", Board({".........#...$.......", "......#..#..###......", ">..#..#..#..###..~~~.",
                       "#######..######..###.", "#######..#####..#####"})},
      {"ice floor", Board({">.....$..............", "~~~~~~~~~~~~~~~~~~~~~",
                           "....................E", "#####################"})},
  };
  int compared = 0;
  for (const auto& [name, grid] : boards)
    for (unsigned run = 0; run < 24; ++run) PlayThreeWays(grid, 100 + run, 60, name, compared);
  for (const ShippedLevel& level : kShipped)
    for (unsigned run = 0; run < 6; ++run)
      PlayThreeWays(Shipped(level), 200 + run, 60, LevelName(level), compared);
  // Runs end where the player falls out; enough of them must go on.
  EXPECT_GT(compared, 2000);
}

// The bounds only give up on positions that cannot reach the door, so the
// searches find what the plain exhaustive search finds, on boards where
// the answers differ between the questions.
TEST(SearchBounds, GiveUpOnNothingThePlainSearchFinds) {
  const std::vector<std::pair<const char*, LevelLayout>> boards = {
      {"three rows up",
       Board({"...E.................", "...#.................", "...#.................",
              ">..#.................", "#####################"})},
      {"four rows up",
       Board({"...E.................", "...#.................", "...#.................",
              "...#.................", ">..#.................", "#####################"})},
      {"wide pit and sack",
       Board({">$.....E.............", "###...###############", "###...###############"})},
      {"wide pit, blocks to spare none",
       Board({">......E.............", "###...###############", "###...###############"})},
      {"sack beyond need",
       Board({">....$...............", "##.####..............", "##.#####...E.........",
              "##.##################", "##.##################"})},
      {"ice way down",
       Board({">....................", "#~###################", "#....................",
              "#E...................", "#####################"})},
      {"ledge and climb", Board({"........E............", "......=====..........",
                                 ">.......l............", "####..###############"})},
  };
  for (const auto& [name, grid] : boards) {
    SCOPED_TRACE(name);
    levels::SolveOptions plain, no_sacks, plain_no_sacks;
    plain.use_bounds = plain_no_sacks.use_bounds = false;
    no_sacks.allow_sacks = plain_no_sacks.allow_sacks = false;
    const levels::Solution shortest = levels::Solve(grid),
                           shortest_plain = levels::Solve(grid, plain);
    ASSERT_TRUE(shortest.decided() && shortest_plain.decided());
    EXPECT_EQ(shortest.solved, shortest_plain.solved);
    EXPECT_EQ(shortest.actions.size(), shortest_plain.actions.size());
    for (const levels::SolveOptions* o : {&plain, &plain_no_sacks}) {
      levels::SolveOptions bounded = *o;
      bounded.use_bounds = true;
      const levels::Solution fewest = levels::FewestBlocks(grid, bounded);
      const levels::Solution fewest_plain = levels::FewestBlocks(grid, *o);
      ASSERT_TRUE(fewest.decided() && fewest_plain.decided());
      EXPECT_EQ(fewest.solved, fewest_plain.solved) << "sacks " << o->allow_sacks;
      EXPECT_EQ(fewest.blocks, fewest_plain.blocks) << "sacks " << o->allow_sacks;
      if (!o->allow_sacks) {
        EXPECT_EQ(fewest.sacks, 0);
      }
    }
  }
}

// The same on small random boards under a roof: ground with gaps, walls,
// sacks, ice and a door high up, four rows to move in. Boards the plain search
// cannot finish within its cap are left out; enough must remain.
TEST(SearchBounds, GiveUpOnNothingOnRandomBoards) {
  std::mt19937 rng(2027);
  int compared = 0, solved = 0;
  for (int n = 0; n < 60; ++n) {
    std::vector<std::string> rows(16, std::string(21, '#'));
    // Three rows of twelve cells to move in over a ground of snow, ice and
    // gaps down to the bottom row.
    for (int r = 10; r <= 12; ++r)
      for (int c = 0; c < 12; ++c) {
        const unsigned v = rng() % 20;
        rows[r][c] = v < 17 ? '.' : v < 19 ? '#' : '$';
      }
    for (int c = 1; c < 12; ++c) {
      const unsigned v = rng() % 10;
      if (v < 2) rows[13][c] = rows[14][c] = rows[15][c] = '.';
      if (v == 2) rows[13][c] = '~';
    }
    rows[12][0] = '>';
    // The door on the ground or a row up, so the blocks may run short.
    rows[11 + static_cast<int>(rng() % 2)][5 + static_cast<int>(rng() % 7)] = 'E';
    const LevelLayout grid = Board(rows);
    SCOPED_TRACE("board " + std::to_string(n));
    for (bool sacks : {true, false}) {
      levels::SolveOptions bounded, plain;
      bounded.allow_sacks = plain.allow_sacks = sacks;
      plain.use_bounds = false;
      plain.max_states = 5000;
      const levels::Solution p = levels::FewestBlocks(grid, plain);
      if (!p.decided()) continue;
      const levels::Solution b = levels::FewestBlocks(grid, bounded);
      ASSERT_TRUE(b.decided());
      EXPECT_EQ(b.solved, p.solved) << "sacks " << sacks;
      if (b.solved && p.solved) {
        EXPECT_EQ(b.blocks, p.blocks) << "sacks " << sacks;
      }
      const levels::Solution ps = levels::Solve(grid, plain);
      if (!ps.decided()) continue;
      const levels::Solution bs = levels::Solve(grid, bounded);
      EXPECT_EQ(bs.solved, ps.solved) << "sacks " << sacks;
      EXPECT_EQ(bs.actions.size(), ps.actions.size()) << "sacks " << sacks;
      ++compared;
      solved += ps.solved;
    }
  }
  // Enough boards were compared, with and without solutions.
  EXPECT_GT(compared, 80);
  EXPECT_GT(solved, 30);
  EXPECT_LT(solved, compared - 10);
}

// The same on random boards drawn from every letter of the tile table, so a
// tile whose rules break what the bounds assume (one cell per action, open
// cells, carrying) meets the comparison as soon as it has a letter.
TEST(SearchBounds, GiveUpOnNothingOnBoardsOfEveryTile) {
  std::vector<char> letters;
  for (const TileKind& k : kTileKinds) {
    const bool placed_once =
        k.first == TileStartRight || k.first == TileStartLeft || k.first == TileExit;
    if (k.letter != 0 && !placed_once) letters.push_back(k.letter);
  }
  ASSERT_GT(letters.size(), 20u);
  std::mt19937 rng(2028);
  int compared = 0, solved = 0;
  std::vector<bool> seen(256, false);
  for (int n = 0; n < 60; ++n) {
    std::vector<std::string> rows(16, std::string(21, '#'));
    for (int r = 10; r <= 13; ++r)
      for (int c = 0; c < 12; ++c) {
        const unsigned v = rng() % 3;
        const char tile = letters[rng() % letters.size()];
        rows[r][c] = v < 2 ? '.' : tile;
        if (v == 2) seen[static_cast<unsigned char>(tile)] = true;
      }
    rows[12][0] = '>';
    rows[13][0] = '#';
    rows[10 + static_cast<int>(rng() % 3)][5 + static_cast<int>(rng() % 7)] = 'E';
    const LevelLayout grid = Board(rows);
    SCOPED_TRACE("board " + std::to_string(n));
    levels::SolveOptions bounded, plain;
    plain.use_bounds = false;
    plain.max_states = 5000;
    const levels::Solution ps = levels::Solve(grid, plain);
    if (!ps.decided()) continue;
    const levels::Solution bs = levels::Solve(grid, bounded);
    EXPECT_EQ(bs.solved, ps.solved);
    EXPECT_EQ(bs.actions.size(), ps.actions.size());
    const levels::Solution pf = levels::FewestBlocks(grid, plain);
    if (pf.decided()) {
      const levels::Solution bf = levels::FewestBlocks(grid, bounded);
      EXPECT_EQ(bf.solved, pf.solved);
      if (bf.solved && pf.solved) {
        EXPECT_EQ(bf.blocks, pf.blocks);
      }
    }
    ++compared;
    solved += ps.solved;
  }
  for (char letter : letters) EXPECT_TRUE(seen[static_cast<unsigned char>(letter)]) << letter;
  EXPECT_GT(compared, 40);
  EXPECT_GT(solved, 10);
  EXPECT_LT(solved, compared - 5);
}

// The answers of the level checks on boards whose answers are known.
TEST(LevelChecks, FewestBlocksSacksAndWalkingAlone) {
  struct Case {
    const char* name;
    LevelLayout grid;
    bool solved;
    int fewest;
    bool sack_needed, walk_only;
  };
  const Case cases[] = {
      {"walk", Board({">....E...............", "#####################"}), true, 0, false, true},
      {"bridge", Board({">....E...............", "###.#################", "###.#################"}),
       true, 1, false, false},
      // Under a roof a sack on the only way is taken whether it is wanted or
      // not; without the roof three blocks lift the player over it.
      {"sack in the way",
       Board({"##...................", ">$...E...............", "#####.....###########",
              "##########.##########"}),
       true, 0, true, true},
      {"sack stepped over",
       Board({">$...E...............", "#####.....###########", "##########.##########"}), true, 0,
       false, true},
      {"sack beyond the door", Board({">...E...$............", "#####################"}), true, 0,
       false, true},
      {"wide pit needs the sack",
       Board({">$.....E.............", "###...###############", "###...###############"}), true, 3,
       true, false},
      {"four rows up",
       Board({"...E.................", "...#.................", "...#.................",
              "...#.................", ">..#.................", "#####################"}),
       false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const levels::LevelChecks checks = levels::CheckLevel(c.grid);
    ASSERT_TRUE(checks.decided) << (checks.problems.empty() ? "" : checks.problems[0]);
    EXPECT_EQ(checks.shortest.solved, c.solved);
    EXPECT_EQ(checks.fewest.solved, c.solved);
    if (!c.solved) continue;
    EXPECT_EQ(checks.fewest.blocks, c.fewest);
    EXPECT_EQ(checks.sack_needed(), c.sack_needed);
    EXPECT_EQ(checks.walk_only(), c.walk_only);
    // Each solution replays to the door with what its search counted.
    for (const levels::Solution* s : {&checks.shortest, &checks.fewest}) {
      const levels::Replay r = levels::ReplayScript(c.grid, levels::ScriptFor(c.grid, s->actions));
      EXPECT_TRUE(r.won);
      EXPECT_EQ(r.blocks, s->blocks);
      EXPECT_EQ(r.sacks, s->sacks);
    }
  }
}

// A search that stores its cap of positions without an answer is neither
// a yes nor a no.
TEST(LevelChecks, ACappedSearchIsUndecided) {
  const LevelLayout grid = Shipped({1, "easy"});
  levels::SolveOptions tiny;
  tiny.max_states = 20;
  const levels::Solution s = levels::Solve(grid, tiny);
  EXPECT_TRUE(s.capped);
  EXPECT_FALSE(s.solved);
  EXPECT_FALSE(s.exhausted);
  EXPECT_FALSE(s.decided());
  EXPECT_EQ(s.states, 20);

  const levels::LevelChecks checks = levels::CheckLevel(grid, 20);
  EXPECT_FALSE(checks.decided);
  ASSERT_FALSE(checks.problems.empty());
  EXPECT_EQ(checks.problems[0],
            "shortest solution: undecided, the search reached its cap of 20 positions (20 stored)");
}
