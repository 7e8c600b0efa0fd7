// golden_test.cpp - the play screen compared pixel for pixel with golden
// pictures, after the real start-up has loaded every picture and font: the
// opening of each shipped level of both sets, a frame of play, the pause
// menu and the board broken up after a level is completed.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "app/startup.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "game/play_loop.h"
#include "game/play_state.h"
#include "level_source.h"
#include "objects/particles.h"
#include "support/harness.h"
#include "text/snowfall.h"

namespace {

// Compared only when the game's own state says the screen is the one meant.
::testing::AssertionResult MatchIf(bool shown, const std::string& what, const std::string& golden) {
  if (!shown) return ::testing::AssertionFailure() << golden << ": " << what << " is not shown";
  return harness::FrameMatchesGolden(golden);
}

// What start-up leaves for play, loaded through the start-up's own table of
// pictures, fonts and sounds; the logos are left out, as they leave nothing
// behind that play uses.
class PlayGolden : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetColourKey(255, 0, 255);
    LoadResources();
    LoadLanguage("English");
    SpawnFlakes(SnowAmount, 2);
  }

  // Plays from the first frame of the level at `position` of the set until
  // `on_frame` ends the run, then leaves as the main loop would.
  harness::RunOutcome Play(int difficulty, int position,
                           const std::function<void(long frame)>& on_frame) {
    Difficulty = difficulty;
    LevelIndex = position;
    harness::RunOptions o;
    o.on_frame = on_frame;
    o.max_frames = 1200;
    harness::RunOutcome out = harness::RunScreen(PlayLoop, o);
    StopChannel(MusicChannel);
    ObjectList.clear();
    ClearParticles();
    return out;
  }

  void ExpectLevelsOpenAsTheirGoldens(int difficulty);
};

// Each level of one set from its first frame through the real level loader
// on the shipped files, compared at the first frame with the board at full
// opacity and the caption nearly so.
void PlayGolden::ExpectLevelsOpenAsTheirGoldens(int difficulty) {
  for (int position = 1; position <= 5; ++position) {
    char golden[80];
    std::snprintf(golden, sizeof golden, "tests/game/golden/level_%s_%03d.png",
                  difficulty == 1 ? "easy" : "standard", LevelOrder[position]);
    SCOPED_TRACE(golden);
    ::testing::AssertionResult match = ::testing::AssertionFailure() << "never faded in";
    Play(difficulty, position, [&](long) {
      if (SceneAlpha < 1.0f) return;
      match = MatchIf(PlayState == PlayStatePlaying, "play", golden);
      headless::EndRun();
    });
    EXPECT_TRUE(match);
  }
}

TEST_F(PlayGolden, EasyLevelsOpenAsTheirGoldenPictures) { ExpectLevelsOpenAsTheirGoldens(1); }

TEST_F(PlayGolden, StandardLevelsOpenAsTheirGoldenPictures) { ExpectLevelsOpenAsTheirGoldens(2); }

// A small board with most kinds of tile: walls, ice, a ledge, a sack, the
// exit, a snowman, a tree and a passable decoration.
const std::vector<std::string> kBoard = {
    "#####################", "#...................#", "#...................#",
    "#...................#", "#...................#", "#...................#",
    "#...................#", "#.............E.....#", "#...........#####...#",
    "#......$............#", "#.....===...........#", "#...................#",
    "#.>..l.....8..T.....#", "######~~########.####", "#####################",
    "#####################"};

TEST_F(PlayGolden, PlayFrameAndPauseMenu) {
  // A hint over the sack with its arrow turned to a slant, so a wrong angle,
  // a mirrored one or a moved text shows.
  WriteLevel(1, kBoard, 2, {{8, 9, 60, "106"}});
  ::testing::AssertionResult play = ::testing::AssertionFailure() << "not reached";
  ::testing::AssertionResult pause = ::testing::AssertionFailure() << "not reached";
  Play(2, 1, [&](long f) {
    // Walk right one cell and put a block beside the player, then look at
    // the board while the caption is still up.
    if (f == 60) headless::PressKey(KEY_RIGHT);
    if (f == 61) headless::ReleaseKey(KEY_RIGHT);
    if (f == 100) headless::PressKey(KEY_SPACE);
    if (f == 101) headless::ReleaseKey(KEY_SPACE);
    if (f == 106) {
      play = MatchIf(PlayState == PlayStatePlaying && BlocksLeft == 2, "play with a block placed",
                     "tests/game/golden/play_frame.png");
    }
    if (f == 110) headless::PressKey(KEY_ESCAPE);
    if (f == 111) headless::ReleaseKey(KEY_ESCAPE);
    if (f == 112) headless::PressKey(KEY_DOWN);
    if (f == 113) headless::ReleaseKey(KEY_DOWN);
    if (f == 130) {
      pause = MatchIf(PlayState == PlayStatePause, "the pause menu",
                      "tests/game/golden/pause_menu.png");
      headless::EndRun();
    }
  });
  EXPECT_TRUE(play);
  EXPECT_TRUE(pause);
}

// The exit two cells to the right of the start, on a floor of every kind of
// tile that breaks up into pieces.
const std::vector<std::string> kShortWalk = {
    "#####################", "#...................#", "#...................#",
    "#...................#", "#...................#", "#...................#",
    "#...................#", "#...................#", "#...................#",
    "#......$............#", "#.....===...........#", "#...................#",
    "#.>.E..8..T..l..M...#", "######~~########.####", "#####################",
    "#####################"};

TEST_F(PlayGolden, LevelCompleteAfterTheBreakUp) {
  WriteLevel(1, kShortWalk, 3);
  ::testing::AssertionResult match = ::testing::AssertionFailure() << "exit never reached";
  long reached = 0;
  Play(2, 1, [&](long f) {
    if (f == 60) headless::PressKey(KEY_RIGHT);
    if (PlayState == PlayStateLevelComplete && reached == 0) {
      reached = f;
      headless::ReleaseKey(KEY_RIGHT);
    }
    // About a second after reaching the exit: the pieces are falling, the
    // first fireworks spreading and the caption up.
    if (reached > 0 && f == reached + 60) {
      match = MatchIf(PlayState == PlayStateLevelComplete && BoardCollapsing == 1,
                      "the broken-up board", "tests/game/golden/level_complete.png");
      headless::EndRun();
    }
  });
  EXPECT_TRUE(match);
}

// A level from the text of a level source (levels/README.md), its terrain
// joined as the level compiler joins it.
std::vector<std::uint8_t> JoinedLevel(const std::vector<std::string>& rows, int background) {
  std::string text = "# fixture\nbackground " + std::to_string(background) + "\ngrid\n";
  for (const std::string& r : rows) text += r + "\n";
  levels::LevelSource source;
  std::string error;
  EXPECT_TRUE(levels::ParseLevelSource(text, source, error)) << error;
  return levels::EncodeLev(source);
}

// Blocks on the bottom row, a placed one among them, show as brightly as
// the rows above: the frame marks the pit only with its stripes along the
// very bottom edge.
TEST_F(PlayGolden, BottomRowShowsAsBrightAsTheRest) {
  WriteBytes("bin/001.lev",
             JoinedLevel({".....................", ".....................", ".....................",
                          ".....................", ".....................", ".....................",
                          ".....................", ".....................", ".....................",
                          ".....................", ".....................", ".....................",
                          ".....................", "....................E", "..>..........SSSSSSSS",
                          "####.#####.##########"},
                         0));
  ::testing::AssertionResult match = ::testing::AssertionFailure() << "not reached";
  Play(2, 1, [&](long f) {
    // Walk right to the edge of the first hole and bridge it with a block
    // in the bottom row.
    if (f == 60) headless::PressKey(KEY_RIGHT);
    if (f == 61) headless::ReleaseKey(KEY_RIGHT);
    if (f == 120) headless::PressKey(KEY_DOWN);
    if (f == 121) headless::PressKey(KEY_SPACE);
    if (f == 122) headless::ReleaseKey(KEY_SPACE);
    if (f == 124) headless::ReleaseKey(KEY_DOWN);
    if (f == 150) {
      match = MatchIf(
          PlayState == PlayStatePlaying && BlocksLeft == 2 && TileGrid[5][BoardRows] == TileBlock,
          "a block placed in the bottom row", "tests/game/golden/bottom_row.png");
      headless::EndRun();
    }
  });
  EXPECT_TRUE(match);
}

}  // namespace
