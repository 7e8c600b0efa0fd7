// particles_test.cpp - spark and shard life, opacity, motion and colour.
#include "objects/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/resources.h"
#include "game/game_fixture.h"
#include "game/play_state.h"
#include "objects/walker.h"

// Exercises sparks (kind 1) and shards (kind 2) through the shared ParticleList: SpawnParticles
// appends to it, and a DrawParticles call moves, turns, ages and draws its entries and drops the
// expired ones. Drawing is therefore the clock, so the tests count calls instead of advancing
// time. Velocity and angle vary from one spawn to the next, so the tests check ranges, or
// overwrite those fields before drawing where exact positions matter. The parameterised test at
// the end runs the play loop to find how often that clock ticks in one frame.
class Particles : public GameTest {};

TEST_F(Particles, SparkLivesItsLifeInDrawsAndFadesFromFull) {
  // Speeds of 9 lie far outside the range checked below, so a spawn that used them would fail.
  SpawnParticles(1, 300.0f, 200.0f, "white", 1, 100.0f, 9.0f, 9.0f, 1.0f, 1.0f);
  ASSERT_EQ(ParticleList.size(), 1u);
  // A copy, because drawing changes the list entry and the later checks need the starting values.
  const tParticle start = ParticleList.front();
  EXPECT_GE(start.angle, 1);
  EXPECT_LE(start.angle, 360);
  EXPECT_LT(std::fabs(start.xs), 1.0f) << "the speed arguments are replaced";
  EXPECT_LT(std::fabs(start.ys), 1.0f);
  int draws = 0;
  // The cap of 500 turns a particle that never expires into a failed count instead of an endless
  // loop.
  while (!ParticleList.empty() && draws < 500) {
    DrawParticles();
    ++draws;
    if (draws == 1) {
      const tParticle& p = ParticleList.front();
      EXPECT_FLOAT_EQ(p.alpha, 1.0f);
      EXPECT_FLOAT_EQ(p.x, 300.0f + start.xs) << "moves before its first drawing";
      EXPECT_EQ(p.angle, start.angle + 3 > 360 ? 0 : start.angle + 3);
    }
    if (draws == 99) {
      // From 1.0 in draw 1 to 0.02 in draw 99 is a loss of 0.98 over 98 draws, or 0.01 a draw on
      // average.
      EXPECT_FLOAT_EQ(ParticleList.front().alpha, 0.02f);
      EXPECT_NEAR(ParticleList.front().y, 200.0f + 99 * start.ys, 1e-3) << "keeps its velocity";
    }
  }
  EXPECT_EQ(draws, 100);
}

TEST_F(Particles, ShardStartsAtHalfOpacityFallsAndLastsHalfAsManyDraws) {
  SpawnParticles(40, 300.0f, 200.0f, "blue", 2, 100.0f, 0.0f, 0.3f, 1.0f, 1.0f);
  int left = 0;
  for (const tParticle& p : ParticleList) {
    EXPECT_GE(p.xs, -1.0f);
    EXPECT_LT(p.xs, 1.0f);
    left += p.xs < 0.0f ? 1 : 0;
    // Exact comparison works here because small whole numbers have exact float values.
    EXPECT_TRUE(p.ys == 1.0f || p.ys == 2.0f || p.ys == 3.0f) << p.ys;
    EXPECT_EQ(p.frame, 2);
  }
  // The drift varies, so the bounds are wide: about 20 of the 40 should go left, and only a clear
  // bias to one side fails.
  EXPECT_GT(left, 5) << "shards drift either way";
  EXPECT_LT(left, 35) << "shards drift either way";
  const float y0 = ParticleList.front().y, ys = ParticleList.front().ys;
  DrawParticles();
  EXPECT_FLOAT_EQ(ParticleList.front().alpha, 0.5f);
  EXPECT_FLOAT_EQ(ParticleList.front().y, y0 + ys) << "falls before its first drawing";
  // Starts at 1 to count the draw made above.
  int draws = 1;
  while (!ParticleList.empty() && draws < 500) {
    DrawParticles();
    ++draws;
  }
  EXPECT_EQ(draws, 50);
}

// Sparks drift either way on each axis; the angle turns and wraps from above
// 360 to 0.
TEST_F(Particles, SparksDriftEitherWayAndTheirAngleWraps) {
  SpawnParticles(40, 300.0f, 200.0f, "white", 1, 100.0f, 0.5f, 0.5f, 1.0f, 1.0f);
  int left = 0, up = 0;
  for (const tParticle& p : ParticleList) {
    left += p.xs < 0.0f ? 1 : 0;
    up += p.ys < 0.0f ? 1 : 0;
    EXPECT_LT(std::fabs(p.xs), 1.0f) << "less than a pixel a frame";
    EXPECT_LT(std::fabs(p.ys), 1.0f) << "less than a pixel a frame";
  }
  EXPECT_GT(left, 5);
  EXPECT_LT(left, 35);
  EXPECT_GT(up, 5);
  EXPECT_LT(up, 35);
  ClearParticles();
  SpawnParticles(1, 300.0f, 200.0f, "white", 1, 100.0f, 0, 0, 1.0f, 1.0f);
  SpawnParticles(1, 300.0f, 200.0f, "blue", 2, 100.0f, 0, 0, 1.0f, 1.0f);
  // The spark was appended first, so it is at the front. It turns 3 degrees a draw and the shard
  // 6, so both land on exactly 360, which is kept; the next draw would give 363 and 366, and both
  // become 0.
  ParticleList.front().angle = 357;
  ParticleList.back().angle = 354;
  DrawParticles();
  EXPECT_EQ(ParticleList.front().angle, 360);
  EXPECT_EQ(ParticleList.back().angle, 360);
  DrawParticles();
  EXPECT_EQ(ParticleList.front().angle, 0);
  EXPECT_EQ(ParticleList.back().angle, 0);
}

TEST_F(Particles, OnlySparksAndShardsExist) {
  // Kinds 3 and 0 lie just either side of the valid 1 and 2.
  SpawnParticles(5, 1.0f, 1.0f, "red", 3, 100.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  SpawnParticles(5, 1.0f, 1.0f, "red", 0, 100.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_TRUE(ParticleList.empty());
}

TEST_F(Particles, DrawingResetsTheDrawingStateEvenWithNoParticles) {
  // Every value set here differs from its default, so a part of the state that is not reset shows
  // up below.
  SetColor(10, 20, 30);
  SetAlpha(0.3f);
  SetScale(2.0f, 3.0f);
  SetRotation(45.0f);
  DrawParticles();
  const DrawState d = GetDrawState();
  EXPECT_EQ(d.r, 255);
  EXPECT_EQ(d.g, 255);
  EXPECT_EQ(d.b, 255);
  EXPECT_FLOAT_EQ(d.alpha, 1.0f);
  EXPECT_FLOAT_EQ(d.scale_x, 1.0f);
  EXPECT_FLOAT_EQ(d.scale_y, 1.0f);
  EXPECT_FLOAT_EQ(d.rotation, 0.0f);
}

// Colours by name tint the white particle picture; an unknown name keeps the
// colour the particle before it left set.
TEST_F(Particles, ColoursByNameAndUnknownNamesKeepThePreviousColour) {
  WritePicture("gfx/particles.png", 32, 16, 0xFFFFFFFFu);
  ParticlesImage = LoadImageStrip("gfx\\particles.png", 16, 16, 0, 2);
  ASSERT_NE(ParticlesImage, nullptr);
  CentreImageHandle(ParticlesImage);
  // The order matters, as the particles are drawn in list order: the first unknown name follows
  // red and expects red's tint, and "bright-red" follows grey and expects grey.
  struct Case {
    const char* name;
    int x;
    std::uint32_t rgb;
  } cases[] = {{"red", 100, 0xFF6464},        {"no-such-colour", 200, 0xFF6464},
               {"yellow", 300, 0xFFFF64},     {"green", 400, 0x64FF64},
               {"blue", 500, 0x6496FF},       {"grey", 600, 0x969696},
               {"bright-red", 700, 0x969696}, {"white", 800, 0xFFFFFF}};
  for (const Case& c : cases) {
    SpawnParticles(1, static_cast<float>(c.x), 300.0f, c.name, 1, 100.0f, 0, 0, 1.0f, 1.0f);
  }
  ClearScreen();
  // One draw only: a new spark is fully opaque in it, so the tint reaches the screen unblended,
  // and it has moved less than a pixel, so its 16-pixel picture still covers the sampled point.
  DrawParticles();
  PresentFrame();
  for (const Case& c : cases) {
    EXPECT_EQ(headless::FramePixel(c.x, 300) & 0xFFFFFFu, c.rgb) << c.name;
  }
  ClearParticles();
  EXPECT_TRUE(ParticleList.empty());
}

// Each particle is drawn at its own scale and angle about its centre: a
// spark stretched to 3 x 1 lies flat, and turned to 90 degrees stands up.
TEST_F(Particles, DrawnAtItsOwnScaleAndAngleAboutItsCentre) {
  WritePicture("gfx/particles.png", 32, 16, 0xFFFFFFFFu);
  ParticlesImage = LoadImageStrip("gfx\\particles.png", 16, 16, 0, 2);
  ASSERT_NE(ParticlesImage, nullptr);
  CentreImageHandle(ParticlesImage);
  struct Case {
    float x;
    int angle_before;  // the angle drawn is 3 degrees on
    bool upright;
  } cases[] = {{300.0f, 87, true}, {600.0f, 357, false}};
  for (const Case& c : cases) {
    SpawnParticles(1, c.x, 300.0f, "white", 1, 100.0f, 0, 0, 3.0f, 1.0f);
    // Without its random drift the spark stays centred on the point that the samples are measured
    // from.
    ParticleList.back().xs = 0.0f;
    ParticleList.back().ys = 0.0f;
    ParticleList.back().angle = c.angle_before;
  }
  ClearScreen();
  DrawParticles();
  PresentFrame();
  for (const Case& c : cases) {
    const int x = static_cast<int>(c.x);
    // Stretched to 48 x 16, the picture reaches 24 pixels from its centre one way and 8 the other,
    // so a sample 18 pixels out is lit only along the long side.
    const std::uint32_t along = headless::FramePixel(x + 18, 300) & 0xFFFFFFu;
    const std::uint32_t across = headless::FramePixel(x, 318) & 0xFFFFFFu;
    EXPECT_EQ(along, c.upright ? 0u : 0xFFFFFFu) << "at x = " << c.x;
    EXPECT_EQ(across, c.upright ? 0xFFFFFFu : 0u) << "at x = " << c.x;
  }
}

// How far a spark moves between two presented frames in each play state:
// the pause menu and the level-complete sequence draw the particles
// themselves before the common tail of the frame draws them again, so there
// they move, turn and age twice a frame.
struct PlayStateCase {
  const char* what;
  int key;         // pressed once the level is ready; 0: none
  int play_state;  // the state to spawn the spark in
  float moves;     // moves per frame
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PlayStateCase& c, std::ostream* os) { *os << c.what; }

class ParticlesInPlay : public GameTest, public ::testing::WithParamInterface<PlayStateCase> {};

TEST_P(ParticlesInPlay, MovesPerFrame) {
  const PlayStateCase& c = GetParam();
  // The player starts one cell left of the exit, so pressing right is enough to complete the
  // level.
  WriteLevel(1, {"", "", "", "", "", "", "", "", "", "", "", "", "..>E", "#####"});
  int phase = 0;
  float x = 0.0f, life = 0.0f;
  int angle = 0;
  RunPlayLoop(
      [&](long) {
        const tGameObject* p = FindPlayerObject();
        if (phase == 0) {
          // The key waits until the player stands and the scene is fully faded in.
          if (p != nullptr && p->state == PlayerStanding && SceneAlpha >= 1.0f) {
            if (c.key != 0) headless::PressKey(c.key);
            phase = 1;
          }
          return;
        }
        if (phase == 1) {
          // The key takes effect in a later frame, so the spark is held back until the wanted
          // state is reached.
          if (PlayState != c.play_state) return;
          // A spark of its own scale, so the fireworks cannot be taken for it.
          SpawnParticles(1, 100.0f, 100.0f, "white", 1, 100.0f, 0, 0, 7.0f, 7.0f);
          tParticle& spark = ParticleList.back();
          spark.xs = 1.0f;
          spark.ys = 0.5f;
          spark.angle = 10;
          phase = 2;
          return;
        }
        for (const tParticle& spark : ParticleList) {
          // Skips the fireworks; if the spark were gone, x and life would stay 0 and the checks
          // below would fail.
          if (spark.x_scale != 7.0f) continue;
          x = spark.x;
          life = spark.life;
          angle = spark.angle;
        }
        phase = 3;
        headless::EndRun();
      },
      600);
  // Fails if the run ended before the spark was spawned and measured.
  ASSERT_EQ(phase, 3) << c.what;
  // In the pause menu, two moves a frame give x = 102, life = 98 and angle = 16.
  EXPECT_FLOAT_EQ(x, 100.0f + c.moves) << c.what;
  EXPECT_FLOAT_EQ(life, 100.0f - c.moves) << c.what;
  EXPECT_EQ(angle, 10 + 3 * static_cast<int>(c.moves)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    States, ParticlesInPlay,
    ::testing::Values(PlayStateCase{"Playing", 0, PlayStatePlaying, 1.0f},
                      PlayStateCase{"PauseMenu", KEY_ESCAPE, PlayStatePause, 2.0f},
                      PlayStateCase{"LevelComplete", KEY_RIGHT, PlayStateLevelComplete, 2.0f}),
    [](const ::testing::TestParamInfo<PlayStateCase>& info) {
      // This becomes part of the test's name, so each what may hold only letters, digits and
      // underscores.
      return std::string(info.param.what);
    });
