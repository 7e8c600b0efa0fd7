// golden_test.cpp - a frame of play and the pause menu drawn with the game's
// own pictures and fonts, compared with golden pictures.
#include <gtest/gtest.h>

#include "app/language.h"
#include "app/resources.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/play_state.h"
#include "text/bitmap_font.h"

namespace {

// The pictures, fonts and texts of play, loaded as start-up loads them.
void LoadPlayResources() {
  SetColourKey(255, 0, 255);
  TilesImage = LoadImageStrip("gfx\\tiles.png", 48, 48, 0, 120);
  PlayerImage = LoadImageStrip("gfx\\player.png", 48, 48, 0, 30);
  GameFrameImage = LoadImage("gfx\\gameframeA.png");
  BallImage = LoadImage("gfx\\gm_ball0.png");
  BlockImage = LoadImage("gfx\\block.png");
  CentreImageHandle(BlockImage);
  SackImage = LoadImage("gfx\\sack.png");
  CentreImageHandle(SackImage);
  ParticlesImage = LoadImageStrip("gfx\\particles.png", 16, 16, 0, 2);
  CentreImageHandle(ParticlesImage);
  Font32 = TBitmapFont::Load("fonts\\32px.png");
  Font51 = TBitmapFont::Load("fonts\\51px.png");
  LoadLanguage("English");
}

// A small board with most kinds of tile: walls, ice, a ledge, a sack, the
// exit, a snowman, a tree and a passable decoration.
const std::vector<std::string> kBoard = {
    "#####################", "#...................#", "#...................#",
    "#...................#", "#...................#", "#...................#",
    "#...................#", "#.............E.....#", "#...........#####...#",
    "#......S............#", "#.....LLL...........#", "#...................#",
    "#.P..D.....M..T.....#", "######II########.####", "#####################",
    "#####################"};

}  // namespace

class Golden : public GameTest {};

TEST_F(Golden, PlayFrameAndPauseMenu) {
  LoadPlayResources();
  ASSERT_NE(TilesImage, nullptr);
  ASSERT_NE(Font51, nullptr);
  WriteLevel(1, kBoard, 0);
  ::testing::AssertionResult play = ::testing::AssertionFailure() << "not reached";
  ::testing::AssertionResult pause = ::testing::AssertionFailure() << "not reached";
  RunPlayLoop([&](long f) {
    // Walk right one cell and put a block beside the player, then look at
    // the board while the caption is still up.
    if (f == 60) headless::PressKey(KEY_RIGHT);
    if (f == 61) headless::ReleaseKey(KEY_RIGHT);
    if (f == 100) headless::PressKey(KEY_SPACE);
    if (f == 106) play = harness::FrameMatchesGolden("tests/game/golden/play_frame.png");
    if (f == 110) headless::PressKey(KEY_ESCAPE);
    if (f == 112) {
      headless::PressKey(KEY_DOWN);
      headless::ReleaseKey(KEY_DOWN);
    }
    if (f == 130) {
      EXPECT_EQ(PlayState, 2);
      pause = harness::FrameMatchesGolden("tests/game/golden/pause_menu.png");
      headless::EndRun();
    }
  });
  EXPECT_TRUE(play);
  EXPECT_TRUE(pause);
}
