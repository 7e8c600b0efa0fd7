// celebration_test.cpp - a level with two starts: the second player, left
// standing when the first reaches the exit, falls out of the broken-up board
// during the celebration; the celebration still runs its full length and the
// demo still ends after the fifth level instead of restarting at a level
// past the end of the sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_result.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "hardening/play_fixture.h"
#include "objects/game_object.h"
#include "objects/walker.h"

namespace {

constexpr std::int32_t kGround = TileWall, kStoneWall = 17, kExit = TileExit,
                       kStartRight = TileStartRight;

// The first player walks one cell right into the exit. The second stands on
// a ledge of its own with a wall before it, so it holds still until the
// break-up takes its floor away.
CellCodes TwoStarts() {
  CellCodes cells;
  cells[{2, 13}] = kStartRight;
  cells[{3, 13}] = kExit;
  cells[{10, 13}] = kStartRight;
  cells[{11, 13}] = kStoneWall;
  for (int c : {1, 2, 3, 4, 9, 10, 11, 12}) cells[{c, 14}] = kGround;
  return cells;
}

struct Celebration {
  int level_index = 0;  // LevelIndex once the exit was reached
  std::int64_t done_time = 0;
  std::int64_t length_ms = -1;  // until the next state: -1 while it runs
  bool second_player_dropped_out = false;
};

}  // namespace

class TwoStartLevel : public PlayFixture {};

TEST_F(TwoStartLevel, DropOutDuringTheCelebrationNeitherCutsItShortNorRestarts) {
  WriteLevel(23, TwoStarts());
  LevelIndex = 5;

  std::vector<Celebration> celebrations;
  int previous_state = 0;
  bool right_held = false;
  const int result = RunPlayLoop(
      [&](long) {
        const tGameObject* first = nullptr;
        int players = 0;
        bool dropping = false;
        for (const auto& object : ObjectList) {
          if (object->id != PlayerId) continue;
          if (first == nullptr) first = object.get();
          ++players;
          dropping = dropping || object->state == PlayerDroppingOut;
        }
        if (PlayState == PlayStatePlaying && !right_held && first != nullptr &&
            first->state == PlayerStanding && SceneAlpha >= 1.0f) {
          ASSERT_EQ(players, 2) << "the fixture level gives two players";
          headless::PressKey(KEY_RIGHT);
          right_held = true;
        }
        if (PlayState == PlayStateLevelComplete && previous_state != PlayStateLevelComplete) {
          headless::ReleaseKey(KEY_RIGHT);
          right_held = false;
          celebrations.push_back({LevelIndex, LevelDoneTime, -1, false});
        }
        if (PlayState == PlayStateLevelComplete && dropping)
          celebrations.back().second_player_dropped_out = true;
        if (PlayState != PlayStateLevelComplete && previous_state == PlayStateLevelComplete) {
          celebrations.back().length_ms = NowMs() - celebrations.back().done_time;
        }
        previous_state = PlayState;
      },
      700);

  EXPECT_EQ(result, kResultEndOfDemo) << "the demo ends after the fifth level";
  ASSERT_EQ(celebrations.size(), 1u);
  EXPECT_EQ(celebrations[0].level_index, 6);
  EXPECT_TRUE(celebrations[0].second_player_dropped_out);
  EXPECT_GT(celebrations[0].length_ms, 6400) << "the celebration runs its full length";
  EXPECT_EQ(LevelIndex, 6);
}

namespace {

// Two players, each walking right on a ledge of its own; the first is one
// cell from the exit.
struct TwoStartCase {
  const char* name;
  CellCodes cells;
};

std::vector<TwoStartCase> TwoStartCases() {
  std::vector<TwoStartCase> cases;
  CellCodes ledges;
  for (int c : {1, 2, 3, 4, 8, 9, 10, 11, 12}) ledges[{c, 14}] = kGround;
  ledges[{2, 13}] = kStartRight;
  ledges[{3, 13}] = kExit;

  // Both one cell from an exit: they reach them in the same update.
  CellCodes same = ledges;
  same[{10, 13}] = kStartRight;
  same[{11, 13}] = kExit;
  cases.push_back({"same update", same});

  // The second two cells from its exit: it reaches it while the first
  // player's celebration runs, before the break-up takes its floor.
  CellCodes later = ledges;
  later[{9, 13}] = kStartRight;
  later[{11, 13}] = kExit;
  cases.push_back({"during the celebration", later});

  // The second walks off its ledge into the pit while the first is inside.
  CellCodes fall = ledges;
  fall[{12, 13}] = kStartRight;
  fall.erase({12, 14});
  cases.push_back({"one falling out", fall});
  return cases;
}

void PrintTo(const TwoStartCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// However many players reach an exit, and whenever, a level advances the
// sequence once and its celebration runs once, from the first arrival.
class TwoArrivals : public PlayFixture, public ::testing::WithParamInterface<TwoStartCase> {};

TEST_P(TwoArrivals, AdvanceTheLevelOnce) {
  {
    const TwoStartCase& c = GetParam();
    WriteLevel(LevelOrder[2], c.cells);
    WriteLevel(LevelOrder[3], TwoStarts());
    LevelIndex = 2;
    PlayState = PlayStatePlaying;

    std::vector<Celebration> celebrations;
    std::vector<int> index_during;  // LevelIndex at each frame of the celebration
    int previous_state = 0;
    bool right_held = false, restarted = false;
    long next_level_frame = 0;
    RunPlayLoop(
        [&](long f) {
          if (PlayState == PlayStatePlaying && !right_held && celebrations.empty() &&
              SceneAlpha >= 1.0f) {
            headless::PressKey(KEY_RIGHT);
            right_held = true;
          }
          if (PlayState == PlayStateRestart) restarted = true;
          if (PlayState == PlayStateLevelComplete && previous_state != PlayStateLevelComplete)
            celebrations.push_back({LevelIndex, LevelDoneTime, -1, false});
          if (PlayState == PlayStateLevelComplete) index_during.push_back(LevelIndex);
          if (PlayState != PlayStateLevelComplete && previous_state == PlayStateLevelComplete) {
            celebrations.back().length_ms = NowMs() - celebrations.back().done_time;
            next_level_frame = f;
          }
          previous_state = PlayState;
          if (next_level_frame != 0 && f == next_level_frame + 5) headless::EndRun(0);
        },
        700);
    headless::ReleaseKey(KEY_RIGHT);

    ASSERT_EQ(celebrations.size(), 1u);
    EXPECT_FALSE(restarted);
    EXPECT_EQ(celebrations[0].level_index, 3);
    for (int index : index_during) ASSERT_EQ(index, 3) << "a second arrival advanced the sequence";
    // A second arrival must not start the celebration's clock again.
    EXPECT_GT(celebrations[0].length_ms, 6400);
    EXPECT_LT(celebrations[0].length_ms, 6400 + 100);
    EXPECT_EQ(LevelIndex, 3) << "the next level of the sequence, none skipped";
    EXPECT_EQ(PlayState, PlayStatePlaying);
  }
}

INSTANTIATE_TEST_SUITE_P(TwoStartLevel, TwoArrivals, ::testing::ValuesIn(TwoStartCases()),
                         [](const ::testing::TestParamInfo<TwoStartCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });
