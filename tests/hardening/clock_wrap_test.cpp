// clock_wrap_test.cpp - the game keeps object times in 32 bits; with the
// clock just below and past 2^31 and 2^32 ms, ice still takes two seconds
// to break, turning round still holds the first step back and a snowman
// still idles before it animates. And a flake that has turned for a very
// long time is drawn as it would be at the same angle within one turn.
#include <gtest/gtest.h>

#include <climits>

#include "app/resources.h"
#include "game/board.h"
#include "game/play_state.h"
#include "hardening/play_fixture.h"
#include "objects/game_object.h"
#include "objects/walker.h"
#include "text/snowfall.h"

namespace {

constexpr std::int32_t kGround = TileWall, kIce = TileIce, kSnowman = TileSnowmanFirst,
                       kStartRight = TileStartRight;

// The player starts at (5, 13) facing right, standing on ice that starts
// breaking only once it steps back onto it from the ground to its left; a
// snowman stands apart at (15, 13).
CellCodes IceAndSnowman() {
  CellCodes cells;
  cells[{5, 13}] = kStartRight;
  cells[{5, 14}] = kIce;
  cells[{4, 14}] = kGround;
  cells[{5, 15}] = kGround;  // catches the player once the ice is gone
  cells[{15, 13}] = kSnowman;
  return cells;
}

tGameObject* FindObject(int id) {
  for (auto& object : ObjectList) {
    if (object->id == id) return object.get();
  }
  return nullptr;
}

constexpr std::int64_t k31 = std::int64_t{1} << 31;
constexpr std::int64_t k32 = std::int64_t{1} << 32;

class ClockWrap : public PlayFixture, public ::testing::WithParamInterface<std::int64_t> {};

// Times below are the clock during a frame's update, which is the reading
// at the previous frame's callback.
TEST_P(ClockWrap, IceTurnDelayAndSnowmanKeepTheirTimes) {
  WriteLevel(1, IceAndSnowman());
  headless::AdvanceMs(GetParam() - NowMs());
  const std::int64_t level_start = NowMs();

  std::int64_t update_time = level_start;
  std::int64_t turned = -1, stepped = -1, ice_start = -1, ice_broke = -1;
  std::int64_t turned_right = -1, stepped_right = -1;
  int cracks = 0, last_ice_frame = 51;
  // Update times where the snowman left its first picture, and where it came
  // back to it (the start of its next idle).
  std::vector<std::int64_t> snowman_changes;
  std::int64_t snowman_back = -1;
  int snowman_frame = kSnowman;
  int phase = 0;
  RunPlayLoop(
      [&](long) {
        tGameObject* p = FindObject(1);
        tGameObject* snowman = FindObject(7);
        tGameObject* ice = FindObject(4);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(snowman, nullptr);
        // Idle for one second, the shortest a snowman draws, to keep the run short.
        if (snowman->head != 1 && snowman_changes.empty()) snowman->head = 1;
        if (snowman->frame != snowman_frame) {
          if (snowman_frame == kSnowman) snowman_changes.push_back(update_time);
          if (snowman->frame == kSnowman && snowman_back < 0) snowman_back = update_time;
          snowman_frame = snowman->frame;
        }
        switch (phase) {
          case 0:
            if (p->state == PlayerStanding && SceneAlpha >= 1.0f) {
              headless::PressKey(KEY_LEFT);
              phase = 1;
            }
            break;
          case 1:
            if (p->head == HeadLeft) {
              turned = update_time;
              phase = 2;
            }
            break;
          case 2:
            if (p->state == PlayerStepping) {
              stepped = update_time;
              headless::ReleaseKey(KEY_LEFT);
              phase = 3;
            }
            break;
          case 3:
            // Arrived on the ground to the left: turn back onto the ice.
            if (p->state == PlayerStanding) {
              headless::PressKey(KEY_RIGHT);
              phase = 4;
            }
            break;
          case 4:
            if (p->head == HeadRight) {
              turned_right = update_time;
              phase = 5;
            }
            break;
          case 5:
            if (p->state == PlayerStepping) {
              stepped_right = update_time;
              headless::ReleaseKey(KEY_RIGHT);
              phase = 6;
            }
            break;
          case 6:
            if (ice != nullptr) {
              ice_start = update_time;
              phase = 7;
            }
            break;
          case 7:
            if (ice != nullptr && ice->frame != last_ice_frame) {
              ++cracks;
              last_ice_frame = ice->frame;
            }
            if (CellCode(5, 14) == 0) {
              ice_broke = update_time;
              phase = 8;
            }
            break;
          default:
            break;
        }
        if (phase == 8 && snowman_changes.size() >= 2) headless::EndRun();
        update_time = NowMs();
      },
      400);

  ASSERT_EQ(phase, 8) << "the ice broke and the player turned back";
  for (const std::int64_t turn_hold : {stepped - turned, stepped_right - turned_right}) {
    EXPECT_GE(turn_hold, 100) << "turning round holds the first step back";
    EXPECT_LE(turn_hold, 117);
  }
  const std::int64_t ice_life = ice_broke - ice_start;
  EXPECT_GT(ice_life, 2000) << "ice breaks two seconds after it is stepped on";
  EXPECT_LE(ice_life, 2017);
  EXPECT_EQ(cracks, 3) << "a crack every 600 ms";
  ASSERT_GE(snowman_changes.size(), 2u);
  // Two whole periods of 500 ms, then four frames of the counter.
  EXPECT_GE(snowman_changes[0] - level_start, 1000) << "the snowman idles first";
  EXPECT_LE(snowman_changes[0] - level_start, 1100);
  // The second idle starts when the animation comes back to its first picture.
  ASSERT_GT(snowman_back, snowman_changes[0]);
  EXPECT_GE(snowman_changes[1] - snowman_back, 1000) << "the snowman idles again";
  EXPECT_LE(snowman_changes[1] - snowman_back, 1100);
}

INSTANTIATE_TEST_SUITE_P(AroundTheWraps, ClockWrap,
                         ::testing::Values(k31 - 1500, k31 + 1000, k32 - 1500, k32 + 1000),
                         [](const auto& info) {
                           const std::int64_t v = info.param;
                           const bool high = v > (k31 + k32) / 2;
                           const bool below = v < (high ? k32 : k31);
                           return std::string(below ? "JustBelow" : "JustPast") +
                                  (high ? "2To32" : "2To31");
                         });

class FlakeAngle : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    OpenScreen(1024, 768, 0, 60, 0);
    ClearFlakes();
  }
  void TearDown() override {
    ClearFlakes();
    FreeImage(FlakesImage);
    FlakesImage = nullptr;
    HeadlessTest::TearDown();
  }
};

// The 40 x 40 pixels round a flake's corner.
std::vector<std::uint32_t> Around(int x, int y) {
  std::vector<std::uint32_t> out;
  for (int dy = -20; dy < 20; ++dy) {
    for (int dx = -20; dx < 20; ++dx) out.push_back(headless::FramePixel(x + dx, y + dy));
  }
  return out;
}

TEST_F(FlakeAngle, AFlakeTurnedForMonthsIsDrawnAsWithinOneTurn) {
  FlakesImage = LoadImageStrip("res\\gfx\\flakes.png", 13, 13, 0, 2);
  ASSERT_NE(FlakesImage, nullptr);
  // INT_MAX - 2 is 125 degrees past a whole number of turns.
  for (const auto& [x, angle] : {std::pair{200, INT_MAX - 2}, std::pair{600, 125}}) {
    tFlake f;
    f.x = static_cast<float>(x);
    f.y = 300.0f;
    f.img = 1;
    f.angle = angle;
    FlakeList.push_back(f);
  }
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    DrawFlakes();
    PresentFrame();
    const std::vector<std::uint32_t> old_flake = Around(200, 300);
    EXPECT_EQ(old_flake, Around(600, 300));
    int lit = 0;
    for (std::uint32_t p : old_flake) lit += (p & 0xFFFFFF) != 0 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the flake is drawn";
    EXPECT_GE(FlakeList.front().angle, 0);
    ClearScreen();
  }
}

}  // namespace
