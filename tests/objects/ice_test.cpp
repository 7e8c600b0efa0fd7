// ice_test.cpp - breaking ice blocks: the crack steps and the break on the
// clock, what a long gap between updates does, the pictures they show, and
// the player standing on the ice when it gives way.
#include <gtest/gtest.h>

#include <vector>

#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/board_draw.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/block.h"
#include "objects/game_object.h"
#include "objects/particles.h"
#include "objects/walker.h"

class Ice : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadEffects();
    SfxVolume = 0.7f;
    PlayState = PlayStatePlaying;
    TileGrid[5][10] = TileIce;
  }

  // A breaking block on cell (5, 10), made at `created` on the clock.
  BreakBlock* Make() {
    created = NowMs();
    return BreakBlock::Create(CellToX(5), CellToY(10), 1.0f, 1.0f, 1.0f, IceCracking, 0.0f);
  }
  // One update at `ms` after the block was made.
  void UpdateAt(std::int64_t ms) {
    headless::AdvanceMs(created + ms - NowMs());
    WalkObjects(true);
  }

  std::int64_t created = 0;
};

// Updated often, the ice shows a new crack at 600, 1200 and 1800 ms and
// breaks at the first update more than 2000 ms after it was made.
TEST_F(Ice, CracksEvery600msAndBreaksAfter2000ms) {
  BreakBlock* ice = Make();
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->frame, TileIce);
  EXPECT_EQ(ice->timer, created);
  EXPECT_EQ(ice->child_timer, created);
  struct Step {
    std::int64_t ms;
    int frame;
  } steps[] = {{1, 51},    {599, 51},  {600, 52},  {601, 52},  {1199, 52},
               {1200, 53}, {1799, 53}, {1800, 54}, {1990, 54}, {2000, 54}};
  for (const Step& s : steps) {
    UpdateAt(s.ms);
    ASSERT_EQ(CountObjects(BreakBlockId), 1) << s.ms << " ms";
    EXPECT_EQ(ice->frame, s.frame) << s.ms << " ms";
    EXPECT_EQ(TileGrid[5][10], TileIce) << s.ms << " ms";
  }
  ClearParticles();
  const Channel slot1 = SfxChannels[1];
  const int sounds = headless::SoundsStarted();
  UpdateAt(2001);
  EXPECT_EQ(CountObjects(BreakBlockId), 0) << "gone from the list";
  EXPECT_EQ(TileGrid[5][10], TileEmpty);
  EXPECT_EQ(MarkGrid[5][10], 0);
  EXPECT_EQ(headless::SoundsStarted(), sounds + 1);
  EXPECT_EQ(headless::LastSoundStarted(), IceBreakSound);
  EXPECT_TRUE(IsChannelPlaying(SfxChannels[2]));
  EXPECT_FLOAT_EQ(headless::ChannelVolume(SfxChannels[2]), 0.7f);
  EXPECT_EQ(SfxChannels[1], slot1);
  // Four falling shards from just below the top of the cell's middle.
  ASSERT_EQ(ParticleList.size(), 4u);
  for (const tParticle& shard : ParticleList) {
    EXPECT_EQ(shard.frame, 2);
    EXPECT_EQ(shard.color, "blue");
    EXPECT_FLOAT_EQ(shard.x, static_cast<float>(CellToX(5) + 24));
    EXPECT_FLOAT_EQ(shard.y, static_cast<float>(CellToY(10) + 4));
    EXPECT_FLOAT_EQ(shard.life, 100.0f);
  }
}

// A crack needs exactly one whole 600 ms period since the last one: after a
// longer gap without updates (the pause menu shows objects without
// updating them) no crack comes, but the break still does.
TEST_F(Ice, AGapOfTwoPeriodsSkipsTheCracksButNotTheBreak) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> updates;
    int frame_before_break;
  } cases[] = {
      {"one gap of 1300 ms", {1300, 1900}, 51},
      {"a crack, then 1250 ms", {650, 1900}, 52},
      {"just under two periods", {1199, 1800}, 53},
  };
  for (const Case& c : cases) {
    ClearObjects();
    TileGrid[5][10] = TileIce;
    MarkGrid[5][10] = 0;
    BreakBlock* ice = Make();
    ASSERT_NE(ice, nullptr) << c.what;
    for (std::int64_t ms : c.updates) UpdateAt(ms);
    EXPECT_EQ(ice->frame, c.frame_before_break) << c.what;
    ASSERT_EQ(CountObjects(BreakBlockId), 1) << c.what;
    UpdateAt(2400);
    EXPECT_EQ(CountObjects(BreakBlockId), 0) << c.what << ": breaks all the same";
    EXPECT_EQ(TileGrid[5][10], TileEmpty) << c.what;
  }
}

// The ice draws its own tile, one crack picture after another, and the board
// leaves the marked cell to it.
TEST_F(Ice, DrawsItsCrackPicturesInPlaceOfTheTile) {
  const int w = 48 * TileStripColumns, h = 48 * TileStripRows;
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(w) * h);
  auto colour = [](int f) { return (static_cast<std::uint32_t>(f + 1) << 16) | 0x4080u; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      sheet[static_cast<std::size_t>(y) * w + x] =
          0xFF000000u | colour((y / 48) * TileStripColumns + x / 48);
    }
  }
  WritePicture("gfx/tiles.png", w, h, sheet);
  TilesImage = LoadImageStrip("gfx\\tiles.png", 48, 48, 0, TileStripCells);
  ASSERT_NE(TilesImage, nullptr);
  BreakBlock* ice = Make();
  for (int frame : {51, 52, 53, 54}) {
    ice->frame = frame;
    ClearScreen();
    SetColor(255, 255, 255);
    DrawBoardTiles();
    WalkObjects(false);
    PresentFrame();
    EXPECT_EQ(headless::FramePixel(CellToX(5), CellToY(10)) & 0xFFFFFFu, colour(frame - 1));
    EXPECT_EQ(headless::FramePixel(CellToX(5) + 47, CellToY(10) + 47) & 0xFFFFFFu,
              colour(frame - 1));
    const DrawState d = GetDrawState();
    EXPECT_FLOAT_EQ(d.alpha, 1.0f);
    EXPECT_FLOAT_EQ(d.scale_x, 1.0f);
    EXPECT_FLOAT_EQ(d.rotation, 0.0f);
  }
}

// A player standing on the ice keeps standing while it cracks and falls in
// its first standing update after the break; a player who walked on breaks
// it all the same.
TEST_F(Ice, ThePlayerFallsWhenTheIceGivesWay) {
  struct Case {
    const char* what;
    bool walk_on;
  } cases[] = {{"standing on it", false}, {"walked on", true}};
  for (const Case& c : cases) {
    ClearObjects();
    ClearInput();
    WriteLevel(1, {"", "", "", "", "", "", "", "", "", "", "", "", "...>", "####~#####"});
    SkipBackground = 1;
    LoadLevel(1);
    headless::AdvanceMs(1000);
    tGameObject* p = FindPlayerObject();
    ASSERT_NE(p, nullptr);
    p->state = PlayerStanding;
    p->alpha = 1.0f;
    headless::PressKey(KEY_RIGHT);
    int frames = 0;
    while (CountObjects(BreakBlockId) == 0 && frames++ < 100) {
      WalkObjects(true);
      PresentFrame();
    }
    ASSERT_EQ(CountObjects(BreakBlockId), 1) << c.what;
    ASSERT_EQ(p->x, CellToX(5)) << c.what;
    if (!c.walk_on) headless::ReleaseKey(KEY_RIGHT);
    while (CountObjects(BreakBlockId) == 1 && frames++ < 400) {
      if (!c.walk_on) {
        ASSERT_EQ(p->state, PlayerStanding) << c.what;
      }
      WalkObjects(true);
      PresentFrame();
    }
    ASSERT_EQ(CountObjects(BreakBlockId), 0) << c.what;
    EXPECT_EQ(TileGrid[5][14], TileEmpty) << c.what;
    headless::ReleaseKey(KEY_RIGHT);
    if (!c.walk_on) {
      EXPECT_EQ(p->state, PlayerStanding) << c.what << ": the player was updated before the ice";
      WalkObjects(true);
      EXPECT_EQ(p->state, PlayerStepping) << c.what;
      EXPECT_EQ(p->head, HeadDown) << c.what;
    } else {
      EXPECT_GT(p->x, CellToX(5)) << c.what << ": already gone";
    }
  }
}
