// player_test.cpp - the player object updated frame by frame on small
// boards: walk frames per heading, turning, looking, deploying and its
// refusals, climbing, what carries a standing or an arriving player,
// falling, dropping out, sacks, ice and the exit.
#include "objects/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/block.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "objects/pickup.h"

namespace {

// A board with the player's row at row 13 and the floor below it at row 14;
// `above` is row 12.
std::vector<std::string> Rows(const std::string& row13, const std::string& row14,
                              const std::string& above = "") {
  std::vector<std::string> rows(11, "");
  rows.push_back(above);
  rows.push_back(row13);
  rows.push_back(row14);
  return rows;
}

const std::string kFloor = "#####################";

// The player at row 11 above `row13`, with an empty row 12 to fall through
// first, so it arrives above row 13 from a fall step.
std::vector<std::string> FallOnto(const std::string& player11, const std::string& row13) {
  std::vector<std::string> rows(10, "");
  rows.push_back(player11);
  rows.push_back("");
  rows.push_back(row13);
  rows.push_back(kFloor);
  return rows;
}

}  // namespace

class PlayerRules : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadEffects();
    // Distinct volumes, so an effect started at the music's volume shows.
    SfxVolume = 0.7f;
    MusicVolume = 0.3f;
    PlayState = PlayStatePlaying;
  }

  // Loads `rows` as a level and returns its player, faded in and standing,
  // long enough after the clock's start that a first step is not held back.
  Player* Start(const std::vector<std::string>& rows, int blocks = 3) {
    ClearObjects();
    ClearParticles();
    ClearInput();
    WriteLevel(1, rows);
    SkipBackground = 1;  // no picture to decode: the board is all these tests need
    LoadLevel(1);
    BlocksLeft = blocks;
    headless::AdvanceMs(1000);
    auto* p = static_cast<Player*>(FindPlayerObject());
    if (p != nullptr) {
      p->state = PlayerStanding;
      p->alpha = 1.0f;
    }
    return p;
  }

  // One frame of the objects: draw and update every one, then present,
  // which lets a 60 Hz tick pass and takes in the keys for the next frame.
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      WalkObjects(true);
      PresentFrame();
    }
  }

  // Frames until the step in progress has arrived (the player stops
  // stepping); the frame values seen after each update.
  static std::vector<int> StepFrames(const tGameObject* p, int limit = 200) {
    std::vector<int> frames;
    while (p->state == PlayerStepping && limit-- > 0) {
      Frame();
      frames.push_back(p->frame);
    }
    return frames;
  }
};

// What an effect did: which sound, on which effect slot, at what volume.
class EffectWatch {
 public:
  EffectWatch() {
    started_ = headless::SoundsStarted();
    for (int s = 0; s < 5; ++s) slots_[s] = SfxChannels[s];
  }
  int Started() const { return headless::SoundsStarted() - started_; }
  // Exactly one new sound, `sound`, on slot `slot` at the effect volume,
  // every other slot untouched.
  ::testing::AssertionResult PlayedOnly(Sound sound, int slot) const {
    if (Started() != 1) return ::testing::AssertionFailure() << Started() << " sounds started";
    if (headless::LastSoundStarted() != sound) {
      return ::testing::AssertionFailure() << "another sound started";
    }
    for (int s = 0; s < 5; ++s) {
      if (s != slot && SfxChannels[s] != slots_[s]) {
        return ::testing::AssertionFailure() << "slot " << s << " changed";
      }
    }
    if (SfxChannels[slot] == slots_[slot] || !IsChannelPlaying(SfxChannels[slot])) {
      return ::testing::AssertionFailure() << "slot " << slot << " holds no new playing channel";
    }
    const float v = headless::ChannelVolume(SfxChannels[slot]);
    if (v != SfxVolume) return ::testing::AssertionFailure() << "volume " << v;
    return ::testing::AssertionSuccess();
  }

 private:
  int started_ = 0;
  Channel slots_[5] = {};
};

// A walk step lasts 24 frames and moves 2 pixels a frame; it shows the first
// frame of its heading and one more every 6 frames, and the standing player
// afterwards shows the first frame of that walk, not the turned frame.
TEST_F(PlayerRules, WalkShowsTheFramesOfItsHeading) {
  struct Case {
    const char* what;
    const char* row13;
    int key, first, dx;
  } cases[] = {
      {"right", ".....>", KEY_RIGHT, FrameWalkRightFirst, 48},
      {"left", ".....<", KEY_LEFT, FrameWalkLeftFirst, -48},
  };
  for (const Case& c : cases) {
    Player* p = Start(Rows(c.row13, kFloor));
    ASSERT_NE(p, nullptr);
    const int x0 = p->x;
    const float back0 = BackgroundX;
    headless::PressKey(c.key);
    Frame();
    headless::ReleaseKey(c.key);
    ASSERT_EQ(p->state, PlayerStepping) << c.what;
    EXPECT_EQ(p->frame, c.first) << c.what;
    EXPECT_EQ(p->dx, x0 + c.dx) << c.what;
    std::vector<int> expected;
    for (int i = 1; i <= 24; ++i) expected.push_back(c.first + i / 6);
    EXPECT_EQ(StepFrames(p), expected) << c.what;
    EXPECT_EQ(p->x, x0 + c.dx) << c.what;
    EXPECT_EQ(p->state, PlayerStanding) << c.what;
    // The background drifts against the motion, 6 pixels per cell.
    EXPECT_FLOAT_EQ(BackgroundX - back0, c.dx > 0 ? -6.0f : 6.0f) << c.what;
    Frame();
    EXPECT_EQ(p->frame, c.first) << c.what << ": standing after the walk";
  }
}

TEST_F(PlayerRules, WalkMovesTwoPixelsAFrameAndStopsAtWalls) {
  Player* p = Start(Rows("#>", kFloor));
  const int x0 = p->x;
  headless::PressKey(KEY_RIGHT);
  Frame();
  for (int i = 1; i <= 24; ++i) {
    Frame();
    ASSERT_EQ(p->x, x0 + 2 * i) << "frame " << i;
  }
  // Turned toward the wall, held Left only turns: the wall cell is solid.
  headless::ReleaseKey(KEY_RIGHT);
  Player* q = Start(Rows("#<", kFloor));
  const int qx = q->x;
  const EffectWatch watch;
  headless::PressKey(KEY_LEFT);
  Frame(30);
  EXPECT_EQ(q->state, PlayerStanding);
  EXPECT_EQ(q->x, qx);
  EXPECT_EQ(watch.Started(), 0) << "a refused walk is silent";
}

// The first press toward the other side only turns the player; the first
// step follows once 100 ms have passed since the turn, if the key is still
// held.
TEST_F(PlayerRules, TurningOnlyTurnsAndHoldsTheFirstStepBack) {
  struct Case {
    const char* what;
    const char* row13;
    int key, turned_frame, turned_head;
  } cases[] = {
      {"left to right", ".....<", KEY_RIGHT, FrameStandRight, HeadRight},
      {"right to left", ".....>", KEY_LEFT, FrameStandLeft, HeadLeft},
  };
  for (const Case& c : cases) {
    Player* p = Start(Rows(c.row13, kFloor));
    const int x0 = p->x;
    headless::PressKey(c.key);
    const std::int64_t turn_ms = NowMs();
    WalkObjects(true);
    EXPECT_EQ(p->state, PlayerStanding) << c.what;
    EXPECT_EQ(p->frame, c.turned_frame) << c.what;
    EXPECT_EQ(p->head, c.turned_head) << c.what;
    EXPECT_EQ(p->key_delay, turn_ms) << c.what;
    headless::AdvanceMs(99);
    WalkObjects(true);
    EXPECT_EQ(p->state, PlayerStanding) << c.what << ": 99 ms after the turn";
    EXPECT_EQ(p->x, x0) << c.what;
    headless::AdvanceMs(1);
    WalkObjects(true);
    EXPECT_EQ(p->state, PlayerStepping) << c.what << ": 100 ms after the turn";
    EXPECT_EQ(p->head, c.turned_head) << c.what;
    headless::ReleaseKey(c.key);
  }
}

TEST_F(PlayerRules, LookingUpAndDownAndBack) {
  struct Case {
    const char* what;
    const char* row13;
    int key, looking, standing;
  } cases[] = {
      {"up, facing right", ".....>", KEY_UP, FrameLookUp, FrameStandRight},
      {"up, facing left", ".....<", KEY_UP, FrameLookUp, FrameStandLeft},
      {"down, facing right", ".....>", KEY_DOWN, FrameLookDownRight, FrameStandRight},
      {"down, facing left", ".....<", KEY_DOWN, FrameLookDownLeft, FrameStandLeft},
  };
  for (const Case& c : cases) {
    Player* p = Start(Rows(c.row13, kFloor));
    headless::PressKey(c.key);
    Frame(3);
    EXPECT_EQ(p->frame, c.looking) << c.what;
    EXPECT_EQ(p->state, PlayerStanding) << c.what;
    headless::ReleaseKey(c.key);
    Frame();
    EXPECT_EQ(p->frame, c.standing) << c.what;
  }
  // Looking the other way while still holding the first key keeps the first
  // look as the picture to go back to.
  struct Switch {
    const char* what;
    int first, second, both, after;
  } switches[] = {
      {"down, then up as well", KEY_DOWN, KEY_UP, FrameLookUp, FrameLookDownRight},
      {"up, then down", KEY_UP, KEY_DOWN, FrameLookDownRight, FrameLookUp},
  };
  for (const Switch& w : switches) {
    Player* p = Start(Rows(".....>", kFloor));
    headless::PressKey(w.first);
    Frame();
    if (w.first == KEY_UP) headless::ReleaseKey(KEY_UP);
    headless::PressKey(w.second);
    Frame();
    EXPECT_EQ(p->frame, w.both) << w.what;
    headless::ReleaseKey(KEY_UP);
    headless::ReleaseKey(KEY_DOWN);
    Frame();
    EXPECT_EQ(p->frame, w.after) << w.what;
  }
}

// Space places a block beside the player, Down + Space diagonally below it,
// Up + Space in its own cell to climb; a cell holding any code, or no block
// left, refuses with the error effect.
TEST_F(PlayerRules, DeployingAndItsRefusals) {
  const std::string gap_right = "######.##############";  // column 7 open below
  const std::string gap_left = "####.################";   // column 5 open below
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int blocks;
    bool up, down;
    int column, row;  // the new block's cell; 0: refused
  } cases[] = {
      {"beside, facing right", Rows(".....>", kFloor), 3, false, false, 7, 13},
      {"beside, facing left", Rows(".....<", kFloor), 3, false, false, 5, 13},
      {"beside, the last block", Rows(".....>", kFloor), 1, false, false, 7, 13},
      {"beside into a wall", Rows(".....>#", kFloor), 3, false, false, 0, 0},
      {"beside into a decoration", Rows(".....>l", kFloor), 3, false, false, 0, 0},
      {"beside into the exit", Rows("....E<", kFloor), 3, false, false, 0, 0},
      {"beside into a ledge", Rows(".....>=", kFloor), 3, false, false, 0, 0},
      {"diagonally below, right", Rows(".....>", gap_right), 3, false, true, 7, 14},
      {"diagonally below, left", Rows(".....<", gap_left), 3, false, true, 5, 14},
      {"diagonally below, the wrong side open", Rows(".....>", gap_left), 3, false, true, 0, 0},
      {"diagonally below a sack", Rows(".....>", "######$##############"), 3, false, true, 0, 0},
      {"no block left", Rows(".....>", kFloor), 0, false, false, 0, 0},
      {"no block left, climbing", Rows(".....>", kFloor), 0, true, false, 0, 0},
      {"climb", Rows(".....>", kFloor), 3, true, false, 6, 13},
      {"climb wins over down", Rows(".....>", gap_right), 3, true, true, 6, 13},
      {"climb under a sack", Rows(".....>", kFloor, ".....$"), 3, true, false, 0, 0},
      {"climb under the exit", Rows(".....>", kFloor, ".....E"), 3, true, false, 0, 0},
      {"climb under a wall", Rows(".....>", kFloor, ".....#"), 3, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    Player* p = Start(c.rows, c.blocks);
    ASSERT_NE(p, nullptr) << c.what;
    int before[23][17];
    std::copy(&TileGrid[0][0], &TileGrid[0][0] + 23 * 17, &before[0][0]);
    if (c.up) headless::PressKey(KEY_UP);
    if (c.down) headless::PressKey(KEY_DOWN);
    headless::PressKey(KEY_SPACE);
    headless::ReleaseKey(KEY_SPACE);
    const EffectWatch watch;
    WalkObjects(true);
    if (c.column == 0) {
      EXPECT_TRUE(watch.PlayedOnly(ErrorSound, 2)) << c.what;
      EXPECT_EQ(BlocksLeft, c.blocks) << c.what;
      EXPECT_EQ(CountObjects(BlockId), 0) << c.what;
      EXPECT_TRUE(ParticleList.empty()) << c.what;
      EXPECT_TRUE(std::equal(&TileGrid[0][0], &TileGrid[0][0] + 23 * 17, &before[0][0])) << c.what;
      EXPECT_EQ(p->state, PlayerStanding) << c.what;
    } else {
      EXPECT_TRUE(watch.PlayedOnly(DeploySound, 2)) << c.what;
      EXPECT_EQ(BlocksLeft, c.blocks - 1) << c.what;
      EXPECT_EQ(TileGrid[c.column][c.row], TileBlock) << c.what;
      ASSERT_EQ(CountObjects(BlockId), 1) << c.what;
      const tGameObject& block = *ObjectList.back();
      const int cx = CellToX(c.column) + 24, cy = CellToY(c.row) + 24;
      EXPECT_EQ(block.x, cx) << c.what;
      EXPECT_EQ(block.y, cy) << c.what;
      EXPECT_EQ(block.state, BlockGrowing) << c.what << ": growing";
      EXPECT_EQ(ParticleList.size(), 5u) << c.what;
      for (const tParticle& spark : ParticleList) {
        EXPECT_EQ(spark.color, "blue") << c.what;
        EXPECT_EQ(spark.frame, 1) << c.what;
        EXPECT_FLOAT_EQ(spark.x, static_cast<float>(cx)) << c.what;
        EXPECT_FLOAT_EQ(spark.y, static_cast<float>(cy)) << c.what;
      }
      // Only the block's cell changed.
      before[c.column][c.row] = TileBlock;
      EXPECT_TRUE(std::equal(&TileGrid[0][0], &TileGrid[0][0] + 23 * 17, &before[0][0])) << c.what;
    }
    ClearInput();
  }
}

// A climb steps up one cell onto the new block in 12 frames, looking up all
// the way, and then faces where it faced before.
TEST_F(PlayerRules, ClimbStepsUpOntoTheBlock) {
  Player* p = Start(Rows(".....<", kFloor));
  const int x0 = p->x, y0 = p->y;
  const float back0 = BackgroundY;
  headless::PressKey(KEY_UP);
  headless::PressKey(KEY_SPACE);
  Frame();
  ASSERT_EQ(p->state, PlayerStepping);
  EXPECT_EQ(p->head, HeadUp);
  EXPECT_EQ(p->frame, FrameLookUp);
  EXPECT_EQ(p->dy, y0 - 48);
  const std::vector<int> frames = StepFrames(p);
  EXPECT_EQ(frames, std::vector<int>(12, FrameLookUp));
  EXPECT_EQ(p->y, y0 - 48);
  EXPECT_EQ(p->x, x0);
  EXPECT_EQ(p->state, PlayerStanding);
  EXPECT_EQ(p->head, HeadLeft) << "the heading from before the climb";
  EXPECT_EQ(TileGrid[6][13], TileBlock);
  EXPECT_FLOAT_EQ(BackgroundY - back0, 6.0f) << "the background drifts down against the climb";
  headless::ReleaseKey(KEY_UP);
  Frame();
  EXPECT_EQ(p->frame, FrameStandLeft);
  EXPECT_EQ(p->state, PlayerStanding) << "the block carries the player";
}

// What the cell below does to a player. A standing player falls only into
// code 0; a player arriving from a step also falls over the exit, a sack
// and the decorations, but a ledge, a wall or any solid code carries it.
TEST_F(PlayerRules, WhatCarriesAStandingAndAnArrivingPlayer) {
  struct Case {
    const char* what;
    char below;
    bool standing_falls, arriving_falls;
  } cases[] = {
      {"nothing", '.', true, true},        {"ground", '#', false, false},
      {"stone pillar", 'I', false, false}, {"ice", '~', false, false},
      {"snowman", '8', false, false},      {"invisible wall", '%', false, false},
      {"tree", 't', false, false},         {"exit", 'E', false, true},
      {"ledge", '=', false, false},        {"low ledge code", 'L', false, false},
      {"sack", '$', false, true},          {"lamp post", 'l', false, true},
      {"bush", 'b', false, true},
  };
  for (const Case& c : cases) {
    // Standing over the cell.
    std::string floor = kFloor;
    floor[5] = c.below;
    Player* p = Start(Rows(".....>", floor));
    Frame();
    EXPECT_EQ(p->state == PlayerStepping && p->head == HeadDown, c.standing_falls)
        << "standing over " << c.what;
    Frame(12);
    if (!c.standing_falls) {
      EXPECT_EQ(p->state, PlayerStanding) << "standing over " << c.what;
      EXPECT_EQ(p->y, CellToY(13)) << "standing over " << c.what;
    }

    // Arriving over the cell from a walk step.
    p = Start(Rows("....>", floor));
    headless::PressKey(KEY_RIGHT);
    Frame();
    headless::ReleaseKey(KEY_RIGHT);
    for (int n = 0; p->x != CellToX(6) && n < 30; ++n) Frame();
    ASSERT_EQ(p->x, CellToX(6)) << c.what;
    EXPECT_EQ(p->state == PlayerStepping && p->head == HeadDown, c.arriving_falls)
        << "arriving over " << c.what;
    EXPECT_EQ(p->dy, c.arriving_falls ? CellToY(14) : CellToY(13)) << "arriving over " << c.what;
  }
}

// A fall moves 8 pixels a frame, 6 frames a cell, one cell after another
// without standing in between; the falling frame shows, with the scarf in
// the cell above, and the landing restores the heading and the frame.
TEST_F(PlayerRules, FallingSpeedFramesAndLanding) {
  std::vector<std::string> rows(9, "");
  rows.push_back(".....<");  // row 10
  rows.push_back("");
  rows.push_back("");
  rows.push_back("");
  rows.push_back(kFloor);  // row 14
  Player* p = Start(rows);
  const int y0 = p->y;
  const float back0 = BackgroundY;
  Frame();
  ASSERT_EQ(p->state, PlayerStepping);
  EXPECT_EQ(p->head, HeadDown);
  EXPECT_EQ(p->old_head, HeadLeft);
  EXPECT_EQ(p->frame, FrameFalling);
  EXPECT_EQ(p->y, y0) << "the fall starts without moving";
  // Three cells down to the floor in row 14.
  for (int i = 1; i <= 18; ++i) {
    Frame();
    ASSERT_EQ(p->y, y0 + 8 * i) << "frame " << i;
    if (i < 18) {
      ASSERT_EQ(p->state, PlayerStepping) << "frame " << i << ": no standing between fall steps";
      ASSERT_EQ(p->frame, FrameFalling) << "frame " << i;
      ASSERT_EQ(p->head, HeadDown) << "frame " << i;
    }
  }
  EXPECT_EQ(p->y, CellToY(13));
  EXPECT_EQ(p->state, PlayerStanding);
  EXPECT_EQ(p->head, HeadLeft);
  EXPECT_EQ(p->frame, FrameStandLeft);
  // The background drifts up against the fall, 6 pixels per cell.
  EXPECT_FLOAT_EQ(BackgroundY - back0, -18.0f);
}

// The player is drawn from its frame's top-left corner; while falling the
// scarf (frame 18) is drawn in the cell above.
TEST_F(PlayerRules, DrawsItsFrameAndTheScarfWhileFalling) {
  std::vector<std::uint32_t> strip(48 * 30 * 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48 * 30; ++x) {
      strip[static_cast<std::size_t>(y) * 48 * 30 + x] =
          0xFF000000u | (static_cast<std::uint32_t>(x / 48 + 1) * 8u << 16) | 0x40u;
    }
  }
  WritePicture("gfx/player.png", 48 * 30, 48, strip);
  PlayerImage = LoadImageStrip("gfx\\player.png", 48, 48, 0, 30);
  ASSERT_NE(PlayerImage, nullptr);
  auto colour = [](int f) { return (static_cast<std::uint32_t>(f + 1) * 8u << 16) | 0x40u; };

  Player p;
  p.x = 200;
  p.y = 300;
  p.frame = FrameFalling;
  p.head = HeadDown;
  p.alpha = 1.0f;
  ClearScreen();
  p.DrawSelf();
  PresentFrame();
  EXPECT_EQ(headless::FramePixel(200, 300) & 0xFFFFFFu, colour(FrameFalling));
  EXPECT_EQ(headless::FramePixel(247, 347) & 0xFFFFFFu, colour(FrameFalling));
  EXPECT_EQ(headless::FramePixel(224, 276) & 0xFFFFFFu, colour(FrameFallTrail));
  EXPECT_EQ(headless::FramePixel(224, 348) & 0xFFFFFFu, 0u);
  EXPECT_FLOAT_EQ(GetDrawState().alpha, 1.0f);

  p.frame = 8;
  p.head = HeadLeft;
  p.alpha = 0.5f;
  ClearScreen();
  p.DrawSelf();
  PresentFrame();
  const std::uint32_t half = headless::FramePixel(224, 324);
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), static_cast<int>(colour(8) >> 16) / 2, 2);
  EXPECT_EQ(headless::FramePixel(224, 276) & 0xFFFFFFu, 0u) << "no scarf while not falling";
  EXPECT_FLOAT_EQ(GetDrawState().alpha, 1.0f);
}

// Arriving in the bottom row drops the player out: it sinks 8 pixels a frame
// and asks for a restart once its top edge is more than 96 pixels below the
// screen.
TEST_F(PlayerRules, TheBottomRowDropsThePlayerOut) {
  std::vector<std::string> rows(14, "");
  rows.push_back(".....>");  // row 15
  Player* p = Start(rows);
  Frame();  // the fall starts
  int frames = 0;
  while (p->state == PlayerStepping && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(p->state, PlayerDroppingOut);
  EXPECT_EQ(p->y, CellToY(16));
  int sink = 0;
  while (PlayState != PlayStateRestart && sink < 100) {
    Frame();
    ++sink;
    EXPECT_EQ(p->y, CellToY(16) + 8 * sink);
  }
  // 720 + 8 * 18 = 864 is not yet beyond 768 + 96; one frame more is.
  EXPECT_EQ(sink, 19);
  EXPECT_EQ(p->state, PlayerDroppingOut);
}

// While fading in the player reads no keys and does not fall; after 51
// frames it stands.
TEST_F(PlayerRules, AppearingFadesInWithoutKeysOrFalling) {
  Player* p = Start(Rows(".....>", ""));
  p->state = PlayerAppearing;
  p->alpha = 0.0f;
  const int y0 = p->y;
  headless::PressKey(KEY_RIGHT);
  headless::PressKey(KEY_SPACE);
  for (int i = 1; i <= 50; ++i) {
    Frame();
    ASSERT_EQ(p->state, PlayerAppearing) << "frame " << i;
    ASSERT_NEAR(p->alpha, 0.02f * i, 1e-4) << "frame " << i;
  }
  Frame();
  EXPECT_EQ(p->state, PlayerStanding);
  EXPECT_FLOAT_EQ(p->alpha, 1.0f);
  EXPECT_EQ(p->y, y0);
  EXPECT_EQ(p->x, CellToX(6));
  EXPECT_EQ(CountObjects(BlockId), 0);
}

// A sack is collected by entering its cell, on foot or on the way down:
// three more blocks, the bell on the play slot, the cell emptied and the
// sack's picture floating up from the cell's centre.
TEST_F(PlayerRules, SacksGiveThreeBlocks) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int key;
    int column, row;
  } cases[] = {
      {"walking in", Rows("....>$", kFloor), KEY_RIGHT, 6, 13},
      {"falling through", FallOnto(".....>", ".....$"), 0, 6, 13},
  };
  for (const Case& c : cases) {
    Player* p = Start(c.rows, 1);
    if (c.key != 0) headless::PressKey(c.key);
    Frame();
    if (c.key != 0) headless::ReleaseKey(c.key);
    ASSERT_EQ(TileGrid[c.column][c.row], TileSack) << c.what;
    const EffectWatch watch;
    StepFrames(p);
    EXPECT_TRUE(watch.PlayedOnly(BellSound, 2)) << c.what;
    EXPECT_EQ(BlocksLeft, 4) << c.what;
    EXPECT_EQ(TileGrid[c.column][c.row], TileEmpty) << c.what;
    ASSERT_EQ(CountObjects(PickupId), 1) << c.what;
    const tGameObject& sack = *ObjectList.back();
    // Created in the arrival and updated once in the same walk.
    EXPECT_EQ(sack.x, CellToX(c.column) + 24) << c.what;
    EXPECT_EQ(sack.y, CellToY(c.row) + 24 - 1) << c.what;
    EXPECT_EQ(sack.state, PickupRising) << c.what;
  }
}

// Entering the exit ends the level: play state, music, timing, caption and
// exit position for the level-complete sequence, the next level's index;
// the player then fades out over 34 frames.
TEST_F(PlayerRules, TheExitCompletesTheLevel) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int key;
    float music;
  } cases[] = {
      {"walking in", Rows("....>E", kFloor), KEY_RIGHT, 0.3f},
      {"falling in", FallOnto(".....<", ".....E"), 0, 0.3f},
      {"walking in, music off", Rows("....>E", kFloor), KEY_RIGHT, 0.0f},
  };
  // Level music that would play on for as long as the test runs.
  WriteBytes("loop.wav", harness::MakeWav(500));
  const Sound loop = LoadSound("loop.wav", 1);
  ASSERT_NE(loop, nullptr);
  for (const Case& c : cases) {
    MusicVolume = c.music;
    Player* p = Start(c.rows);
    PlayState = PlayStatePlaying;
    LevelIndex = 2;
    CaptionAlpha = 0.8f;
    const Channel level_music = PlaySound(loop);
    MusicChannel = level_music;
    if (c.key != 0) headless::PressKey(c.key);
    Frame();
    if (c.key != 0) headless::ReleaseKey(c.key);
    std::int64_t arrival_ms = 0;
    int limit = 100;
    while (p->state == PlayerStepping && limit-- > 0) {
      arrival_ms = NowMs();
      Frame();
    }
    EXPECT_EQ(PlayState, PlayStateLevelComplete) << c.what;
    EXPECT_EQ(p->state, PlayerLeaving) << c.what;
    EXPECT_EQ(p->frame, FrameLookUp) << c.what;
    EXPECT_EQ(LevelIndex, 3) << c.what;
    EXPECT_EQ(LevelDoneTime, arrival_ms) << c.what;
    EXPECT_FLOAT_EQ(CaptionAlpha, 0.0f) << c.what;
    EXPECT_EQ(ExitX, CellToX(6)) << c.what;
    EXPECT_EQ(ExitY, CellToY(13)) << c.what;
    EXPECT_FALSE(IsChannelPlaying(level_music)) << c.what << ": the level music stops";
    if (c.music > 0.0f) {
      EXPECT_NE(MusicChannel, level_music) << c.what;
      EXPECT_TRUE(IsChannelPlaying(MusicChannel)) << c.what;
      EXPECT_EQ(headless::LastSoundStarted(), JingleMusic) << c.what;
      EXPECT_FLOAT_EQ(headless::ChannelVolume(MusicChannel), c.music) << c.what;
    } else {
      EXPECT_EQ(MusicChannel, level_music) << c.what << ": no jingle";
    }
    int fade = 0;
    while (p->state == PlayerLeaving && fade < 100) {
      Frame();
      ++fade;
    }
    EXPECT_EQ(fade, 34) << c.what;
    EXPECT_EQ(p->state, PlayerFinished) << c.what;
    Frame(5);
    EXPECT_EQ(p->state, PlayerFinished) << c.what;
    EXPECT_EQ(LevelIndex, 3) << c.what << ": counted once";
  }
}

// Arriving above ice starts it breaking, once: a second arrival above the
// same tile does not make a second breaking block.
TEST_F(PlayerRules, ArrivingAboveIceStartsItBreakingOnce) {
  Player* p = Start(Rows("....>", "#####~###############"));
  headless::PressKey(KEY_RIGHT);
  Frame();
  headless::ReleaseKey(KEY_RIGHT);
  StepFrames(p);
  ASSERT_EQ(CountObjects(BreakBlockId), 1);
  const tGameObject& ice = *ObjectList.back();
  EXPECT_EQ(ice.x, CellToX(6));
  EXPECT_EQ(ice.y, CellToY(14));
  EXPECT_EQ(MarkGrid[6][14], MarkBreakingIce);
  ASSERT_EQ(ParticleList.size(), 3u);
  for (const tParticle& puff : ParticleList) {
    EXPECT_EQ(puff.color, "grey");
    EXPECT_FLOAT_EQ(puff.x, static_cast<float>(CellToX(6) + 24));
    EXPECT_FLOAT_EQ(puff.y, static_cast<float>(CellToY(14)));
  }
  // Step off and back on within the two seconds.
  headless::PressKey(KEY_LEFT);
  Frame();  // turns
  headless::AdvanceMs(100);
  Frame();
  headless::ReleaseKey(KEY_LEFT);
  StepFrames(p);
  headless::PressKey(KEY_RIGHT);
  Frame();
  headless::AdvanceMs(100);
  Frame();
  headless::ReleaseKey(KEY_RIGHT);
  StepFrames(p);
  ASSERT_EQ(p->x, CellToX(6));
  EXPECT_EQ(CountObjects(BreakBlockId), 1);
}
