// play_sequence_test.cpp - the demo's five levels played through one
// PlayLoop call, the level caption, the music across restarts and advances,
// and the pause menu's repeat gate, each checked by what the player sees and
// hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/language.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/screen_result.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/game_fixture.h"
#include "game/level_file.h"
#include "game/play_media.h"
#include "game/play_state.h"
#include "objects/particles.h"
#include "objects/walker.h"

namespace {

using steps::Scenario;

// The caption's blue-white drawing colour on the readable font's glyphs.
constexpr int kCaptionRed = 100, kCaptionGreen = 150;

// The caption sits on y = 240 + bob, bob within -4..4, and is over 12 pixels
// high at its smallest, so row 240 always crosses it.
std::string CaptionShown() { return ReadableTextOnRow(240, kCaptionRed, kCaptionGreen); }

bool PlayerStands() {
  const tGameObject* p = FindPlayerObject();
  return p != nullptr && p->state == PlayerStanding;
}

std::string Number(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

}  // namespace

class Sequence : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A small black background keeps the caption the only drawing on its row.
    WritePicture("gfx/area01_back.png", 8, 8, 0xFF000000u);
    LoadReadableFont();
    TextTable[7] = " Level\t";
  }
};

// Every level of the demo is a start with the exit beside it; the sequence
// plays them in the order 1, 3, 8, 15, 23 and ends the demo after the fifth.
TEST_F(Sequence, FiveLevelsInOrderThenTheEndOfTheDemo) {
  const int files[] = {1, 3, 8, 15, 23};
  for (int n : files) WriteLevel(n, Floor(">E", "##"));
  // A sixth file that the demo must never reach.
  WriteLevel(2, Floor("<E", "##"));
  Scenario s;
  std::vector<std::string> captions;
  std::vector<int> positions;
  for (int i = 1; i <= 5; ++i) {
    s.WaitUntil("level " + std::to_string(i) + " starts",
                [i] { return PlayState == PlayStatePlaying && LevelIndex == i && PlayerStands(); })
        .Wait(60)  // the caption is fully up after 50 frames
        .Do([&] {
          captions.push_back(CaptionShown());
          positions.push_back(LevelIndex);
        })
        .Press(KEY_RIGHT)
        .WaitUntil("level " + std::to_string(i) + " is completed",
                   [] { return PlayState == PlayStateLevelComplete; })
        .Expect("its door starts closed and its board whole",
                [] {
                  EXPECT_EQ(ExitFrame, TileExit);
                  EXPECT_EQ(BoardCollapsing, 0);
                })
        .Release(KEY_RIGHT)
        // The celebration is looked at elsewhere: skip most of its 6.4 s.
        .Do([] { headless::AdvanceMs(6300); });
  }
  s.WaitUntil(
       "the end of the demo", [] { return PlayState == PlayStateDemoEnd; }, 500)
      .Expect("the board is empty on the last frame shown", [] { EXPECT_TRUE(ObjectList.empty()); })
      .NoFurtherFrame("the demo ends on the frame after state 7");
  const int result = RunScenario(s, 4000);
  EXPECT_EQ(result, kResultEndOfDemo);
  EXPECT_EQ(LevelIndex, 6);
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Level 001", "Level 003", "Level 008", "Level 015",
                                                "Level 023"}));
}

// The caption names the level file, not the position in the sequence.
TEST_F(Sequence, CaptionShowsTheFileNumberOfEachPosition) {
  struct Case {
    int position;
    int file;
  } cases[] = {{2, 3}, {4, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ClearObjects();
    WriteLevel(c.file, Floor(">", "##"));
    LevelIndex = c.position;
    std::string shown;
    Scenario s;
    s.Wait(60).Do([&] { shown = CaptionShown(); });
    RunScenario(s);
    EXPECT_EQ(shown, "Level " + Number(c.file));
  }
}

// The level caption: invisible on the first frame, up by 0.02 a frame while
// 0 < t < 3000 ms and held at full from about 0.85 s, down by 0.02 a frame
// after 3 s, and no longer touched from 4 s on.
TEST_F(Sequence, TheLevelCaptionFadesInHoldsAndFadesOut) {
  WriteLevel(1, Floor(">", "##"));
  const std::int64_t start = NowMs();
  std::map<std::int64_t, float> alpha;  // t -> CaptionAlpha after that frame
  std::string first, full;
  Scenario s;
  s.Do([&] { first = CaptionShown(); })
      .Watch("caption",
             [&](long f) {
               if (f >= 2) alpha[s.TimeSeenBy(f) - start] = CaptionAlpha;
               if (f == 90) full = CaptionShown();
             })
      .WaitUntil(
          "4.5 s", [&] { return NowMs() - start > 4500; }, 400);
  RunScenario(s);
  EXPECT_EQ(first, "") << "drawn at its own opacity, 0 on the first frame";
  EXPECT_EQ(full, "Level 001");
  float before = 0.0f;  // the first frame, at t = 0, leaves it at 0
  for (const auto& [t, a] : alpha) {
    SCOPED_TRACE("t = " + std::to_string(t));
    if (t < 3000) {
      EXPECT_NEAR(a, std::min(1.0f, before + 0.02f), 1e-5f);
    } else if (t < 4000) {
      EXPECT_NEAR(a, before - 0.02f, 1e-5f);
    } else {
      EXPECT_EQ(a, before);
    }
    before = a;
  }
  EXPECT_EQ(alpha.lower_bound(900)->second, 1.0f);
}

namespace {

// What the music channel did: each time it changes hands, the sound then
// started last (the tune put on it), whether that was the play tune as then
// loaded, and the channel's volume.
struct MusicChange {
  long frame;
  Sound tune;
  bool play_tune;
  float volume;
};

std::function<void(long)> RecordMusic(std::vector<MusicChange>& changes) {
  return [&changes, channel = Channel{-1}](long frame) mutable {
    if (MusicChannel == channel) return;
    channel = MusicChannel;
    const Sound tune = headless::LastSoundStarted();
    changes.push_back({frame, tune, tune == LevelMusic, headless::ChannelVolume(channel)});
  };
}

}  // namespace

class Music : public Sequence {};

// The play tune starts with the level at the music volume, also at volume 0,
// where it plays silently.
TEST_F(Music, StartsWithTheLevelAtTheMusicVolume) {
  for (float volume : {0.0f, 0.35f}) {
    SCOPED_TRACE(volume);
    ClearObjects();
    StopChannel(MusicChannel);
    MusicVolume = volume;
    WriteLevel(1, Floor(">", "##"));
    Scenario s;
    s.Expect("the tune plays on the music channel", [volume] {
      EXPECT_TRUE(IsChannelPlaying(MusicChannel));
      EXPECT_EQ(headless::LastSoundStarted(), LevelMusic);
      EXPECT_FLOAT_EQ(headless::ChannelVolume(MusicChannel), volume);
    });
    RunScenario(s);
  }
}

// A restart, by R or by falling out of the board, lets the tune play on; it
// is not started again.
TEST_F(Music, PlaysOnAcrossARestart) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int key;
  } cases[] = {
      {"R", Floor(">", "##"), KEY_R},
      {"a fall into the bottom row", Floor(">", "#."), KEY_RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearObjects();
    StopChannel(MusicChannel);
    MusicVolume = 0.6f;
    WriteLevel(1, c.rows);
    std::vector<MusicChange> music;
    int sounds_before = 0;
    Scenario s;
    s.Watch("music", RecordMusic(music))
        .WaitUntil("the board has faded in", [] { return SceneAlpha >= 1.0f && PlayerStands(); })
        .Do([&] { sounds_before = headless::SoundsStarted(); })
        .Tap(c.key)
        .WaitUntil(
            "the level restarts", [] { return PlayState == PlayStateRestart; }, 200)
        .Wait(2)
        .Expect("the same tune goes on", [&] {
          EXPECT_EQ(PlayState, PlayStatePlaying);
          EXPECT_TRUE(IsChannelPlaying(MusicChannel));
          EXPECT_FLOAT_EQ(headless::ChannelVolume(MusicChannel), 0.6f);
          EXPECT_EQ(headless::SoundsStarted(), sounds_before) << "nothing was started";
        });
    RunScenario(s);
    ASSERT_EQ(music.size(), 1u) << "the channel changed hands";
    EXPECT_TRUE(music[0].play_tune);
  }
}

// At the exit the tune stops for the jingle; the next level starts the
// play tune afresh once the jingle is over, and finds the channel busy and
// stays silent while the jingle still plays.
TEST_F(Music, TheJingleAtTheExitAndTheTuneOfTheNextLevel) {
  struct Case {
    const char* what;
    int jingle_ms;
    bool tune_after;
  } cases[] = {{"a short jingle", 300, true},
               {"a jingle longer than the celebration", 7000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearObjects();
    StopChannel(MusicChannel);
    LevelIndex = 1;
    MusicVolume = 0.5f;
    SfxVolume = 0.8f;
    WriteLevel(1, Floor(">E", "##"));
    WriteLevel(3, Floor(">", "##"));
    WriteBytes("jingle.wav", harness::MakeWav(c.jingle_ms));
    if (JingleMusic != nullptr) FreeSound(JingleMusic);
    JingleMusic = LoadSound("jingle.wav");
    std::vector<MusicChange> music;
    Scenario s;
    s.Watch("music", RecordMusic(music))
        .Press(KEY_RIGHT)
        .WaitUntil("the exit is reached", [] { return PlayState == PlayStateLevelComplete; })
        .Release(KEY_RIGHT)
        .Expect("the jingle is on the music channel",
                [] {
                  EXPECT_TRUE(IsChannelPlaying(MusicChannel));
                  EXPECT_EQ(headless::LastSoundStarted(), JingleMusic);
                })
        // Most of the celebration passes at once; the jingles end before or
        // after it as they would have.
        .Do([] { headless::AdvanceMs(5500); })
        .WaitUntil(
            "the next level", [] { return PlayState == PlayStatePlaying; }, 500)
        .Mark("next level")
        .Expect("the music of the next level", [&] {
          EXPECT_EQ(LevelIndex, 2);
          EXPECT_EQ(IsChannelPlaying(MusicChannel), true) << "tune or jingle";
        });
    RunScenario(s);
    ASSERT_EQ(music.size(), c.tune_after ? 3u : 2u);
    EXPECT_TRUE(music[0].play_tune);
    EXPECT_EQ(music[1].tune, JingleMusic);
    if (c.tune_after) {
      EXPECT_TRUE(music[2].play_tune);
      EXPECT_FLOAT_EQ(music[2].volume, 0.5f);
      EXPECT_EQ(music[2].frame, s.FrameOf("next level")) << "started with the level";
    }
  }
}

class PauseRepeat : public Sequence {
 protected:
  void SetUp() override {
    Sequence::SetUp();
    LoadEffects();
    WriteLevel(1, Floor("..>", "#####"));
  }

  // Opens the pause menu once the board has faded in and records the frames
  // in which the selection moved (the click of a move).
  Scenario& OpenMenuAndCountMoves(Scenario& s) {
    return s
        .WaitUntil("the board has faded in", [] { return SceneAlpha >= 1.0f && PlayerStands(); })
        .Tap(KEY_ESCAPE)
        .WaitUntil("the pause menu is open", [] { return PlayState == PlayStatePause; })
        .Watch("moves", [this, sounds = headless::SoundsStarted()](long frame) mutable {
          if (headless::SoundsStarted() != sounds && headless::LastSoundStarted() == ClickSound) {
            moves_.push_back(frame);
          }
          sounds = headless::SoundsStarted();
        });
  }

  std::vector<long> moves_;
};

// A held arrow moves at once, then every 8th frame: 7 frames are under the
// 125 ms the menu waits between moves, 8 are over it.
TEST_F(PauseRepeat, HeldDownMovesEveryEighthFrame) {
  Scenario s;
  OpenMenuAndCountMoves(s)
      .Hold(KEY_DOWN)
      .Mark("held")
      .Wait(41)
      .Release(KEY_DOWN)
      .Wait(3)
      .Expect("five moves from resume end on restart",
              [&] {
                ASSERT_EQ(moves_.size(), 6u);
                for (std::size_t i = 1; i < moves_.size(); ++i) {
                  EXPECT_EQ(moves_[i] - moves_[i - 1], 8);
                  EXPECT_GT(s.TimeSeenBy(moves_[i]) - s.TimeSeenBy(moves_[i - 1]), 125);
                  EXPECT_LE(s.TimeSeenBy(moves_[i] - 1) - s.TimeSeenBy(moves_[i - 1]), 125);
                }
                EXPECT_EQ(moves_[0], s.FrameOf("held") + 1) << "the first move comes at once";
              })
      .Tap(KEY_ENTER)
      .Wait(1)
      .Expect("six moves down from resume are back on resume",
              [] { EXPECT_EQ(PlayState, PlayStatePlaying); });
  RunScenario(s);
}

// The gate itself, at the millisecond, for either arrow: the clock is set so
// that the frame after a move reads exactly `gap` ms later.
TEST_F(PauseRepeat, AMoveNeedsMoreThan125ms) {
  struct Case {
    int key;
    std::int64_t gap;
    std::size_t moves;
    int result;  // of the choice made after them: restart (-1) or leave
  } cases[] = {{KEY_DOWN, 125, 1, -1},
               {KEY_DOWN, 126, 2, kResultQuit},
               {KEY_UP, 125, 1, kResultQuit},
               {KEY_UP, 126, 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key == KEY_UP ? "Up " : "Down ") + std::to_string(c.gap));
    ClearObjects();
    moves_.clear();
    Scenario s;
    OpenMenuAndCountMoves(s)
        .Hold(c.key)
        .WaitUntil("the first move", [&] { return moves_.size() == 1; })
        .Do([&] { headless::AdvanceMs(s.TimeSeenBy(moves_[0]) + c.gap - NowMs()); })
        .Wait(1)
        .Release(c.key)
        .Expect("moves", [&] { EXPECT_EQ(moves_.size(), c.moves); })
        .Tap(KEY_ENTER);
    if (c.result == kResultQuit) {
      s.NoFurtherFrame("the moves chose leave");
    } else {
      s.Wait(1).Expect("the moves chose restart", [] { EXPECT_EQ(PlayState, PlayStateRestart); });
    }
    EXPECT_EQ(RunScenario(s), c.result);
  }
}

// The block counter in the corner reads BlocksLeft as three digits, in play
// and over the pause menu.
TEST_F(Sequence, TheCounterShowsTheBlocksLeft) {
  WriteLevel(1, Floor("..>", "#####"));
  // The counter's glyphs start at y = 692 and are over 11 pixels high.
  auto counter = [] { return ReadableTextOnRow(697, kCaptionRed, kCaptionGreen); };
  Scenario s;
  s.WaitUntil("the board has faded in", [] { return SceneAlpha >= 1.0f && PlayerStands(); })
      .Expect("three blocks", [&] { EXPECT_EQ(counter(), "003"); })
      .Tap(KEY_SPACE)
      .Wait(2)
      .Expect("one placed", [&] { EXPECT_EQ(counter(), "002"); })
      .Tap(KEY_ESCAPE)
      .Wait(1)
      .Expect("over the pause menu", [&] {
        EXPECT_EQ(PlayState, PlayStatePause);
        EXPECT_EQ(counter(), "002");
      });
  RunScenario(s);
}
