// startup_test.cpp - headless runs of the whole program: the logo sequence,
// the loading bar, the main loop's codes, closing the window, the
// full-screen toggle and finding the data folder.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/embedded_pictures.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "text/bitmap_font.h"
#include "text/snowfall.h"

namespace {

namespace fs = std::filesystem;

constexpr long kLogoFrames = 154 + 34 + 101;
constexpr long kLoadingFrames = 71;
constexpr long kFirstTitleFrame = kLogoFrames + kLoadingFrames + 1;
// The title screen's intro has passed and its main menu takes keys.
constexpr long kMenuReady = kFirstTitleFrame + 160;

struct FrameRecord {
  DrawState state;
  int bar;
  std::int64_t ms;
};

using StartUpTest = harness::HeadlessTest;

TEST_F(StartUpTest, LogosThenLoadingBarThenTheTitleScreen) {
  std::vector<FrameRecord> rec;
  bool last_logo_frame_black = false;
  harness::RunOptions o;
  o.max_frames = kFirstTitleFrame;
  o.on_frame = [&](long f) {
    rec.push_back({GetDrawState(), LoadingBarWidth, headless::VirtualNowMs()});
    if (f == kLogoFrames) {
      last_logo_frame_black = true;
      for (int x : {0, 300, 512, 1023})
        for (int y : {0, 384, 767})
          if ((headless::FramePixel(x, y) & 0xFFFFFF) != 0) last_logo_frame_black = false;
    }
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  ASSERT_TRUE(out.frame_limit);
  ASSERT_EQ(rec.size(), static_cast<std::size_t>(kFirstTitleFrame));

  // Fade-in: 154 frames at level / 100, the level stepping by a float 0.65.
  float level = 0.0f;
  for (int i = 0; i < 154; ++i) {
    EXPECT_EQ(rec[i].state.alpha, level / 100.0f) << i;
    level += 0.65f;
  }
  EXPECT_NEAR(rec[153].state.alpha, 0.9945f, 1e-5);
  EXPECT_EQ(rec[0].state.r, 255);
  // The two pauses fall right after the fade-in and after the cross-fade.
  EXPECT_GE(rec[154].ms - rec[153].ms, 500);
  EXPECT_GE(rec[188].ms - rec[187].ms, 1500);
  for (int i = 1; i < kLogoFrames; ++i) {
    if (i != 154 && i != 188) {
      EXPECT_LT(rec[i].ms - rec[i - 1].ms, 100) << i;
    }
  }
  // Cross-fade: 34 frames, the first already at opacity 0.01.
  EXPECT_FLOAT_EQ(rec[154].state.alpha, 0.01f);
  EXPECT_FLOAT_EQ(rec[187].state.alpha, 0.99f);
  EXPECT_EQ(rec[187].state.blend, BLEND_ALPHA);
  // Fade-out: the first frame draws no overlay and keeps the cross-fade's
  // state; from then on the overlay's black stays in force.
  EXPECT_FLOAT_EQ(rec[188].state.alpha, 0.99f);
  EXPECT_EQ(rec[188].state.r, 255);
  EXPECT_EQ(rec[189].state.r, 0);
  EXPECT_FLOAT_EQ(rec[189].state.alpha, 0.01f);
  EXPECT_FLOAT_EQ(rec[288].state.alpha, 1.0f);
  EXPECT_TRUE(last_logo_frame_black);

  // Loading: 71 frames whose widths follow the steps, full at 523.
  const int steps[] = {8,  8,  8,  8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,  // pictures and fonts
                       8,  8,  8,  8, 8, 8, 8, 8, 8, 8, 8, 8,              // instructions
                       8,                                                  // difficulty
                       20, 20, 10, 8, 8, 8, 8, 8, 8,                       // sounds
                       8,  8,  8};                                         // channels
  std::vector<int> want;
  int width = 0, total = 0;
  for (int s : steps) want.push_back(width += s);
  for (int i = 0; i < 30; ++i) want.push_back(width += 8);
  for (int& w : want) {
    total = w;
    w = std::min(w, 523);
  }
  EXPECT_EQ(total, 594);
  ASSERT_EQ(want.size(), static_cast<std::size_t>(kLoadingFrames));
  for (long i = 0; i < kLogoFrames; ++i) ASSERT_EQ(rec[i].bar, 0) << i;
  for (long i = 0; i < kLoadingFrames; ++i) {
    EXPECT_EQ(rec[kLogoFrames + i].bar, want[i]) << "loading frame " << i + 1;
    EXPECT_EQ(rec[kLogoFrames + i].state.scale_x, 1.0f);
  }
  EXPECT_EQ(rec[kLogoFrames + 41 + 21].bar, 523);  // the 22nd trailing step fills it
  EXPECT_EQ(rec[kLogoFrames + 41 + 20].bar, 522);

  // What start-up leaves for the screens.
  EXPECT_EQ(HalfScreenWidth, 512);
  EXPECT_EQ(HalfScreenHeight, 384);
  EXPECT_EQ(DemoLevelCount, 5);
  EXPECT_EQ(FlakeList.size(), static_cast<std::size_t>(SnowAmount));
  EXPECT_NE(Font32, nullptr);
  EXPECT_NE(Font51, nullptr);
  EXPECT_NE(DemoBannerImage, nullptr);  // embedded
  EXPECT_EQ(ImageWidth(DemoBannerImage), 801);
  EXPECT_EQ(StudioLogoImage, nullptr);  // let go after the logos
  EXPECT_NE(MusicChannel, 0);
  EXPECT_EQ(SfxChannels[0], 0);
  EXPECT_EQ(SfxChannels[4], 0);
  for (int s = 1; s <= 3; ++s) EXPECT_NE(SfxChannels[s], 0) << s;
  EXPECT_NE(SfxChannels[1], SfxChannels[2]);
  const int order[6] = {0, 1, 3, 8, 15, 23};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(LevelOrder[i], order[i]);
  EXPECT_EQ(fs::path(CurrentDir()).filename(), "res");
}

// Main menu: Up wraps from the first item to the last, Quit.
harness::KeyScript QuitScript(long at) {
  harness::KeyScript s;
  s.Press(KEY_UP, at).Release(KEY_UP, at + 2).Tap(KEY_ENTER, at + 10);
  return s;
}

TEST_F(StartUpTest, QuitFromTheTitleScreenStopsTheMusicAndShutsDown) {
  harness::KeyScript script = QuitScript(kMenuReady);
  Channel title_music = 0;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = kMenuReady + 200;
  o.on_frame = [&](long f) {
    if (f == kMenuReady) title_music = MusicChannel;
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_TRUE(out.ended);
  EXPECT_FALSE(out.frame_limit);
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_LT(out.frames, kMenuReady + 20);
  EXPECT_NE(title_music, 0);
  EXPECT_FALSE(IsChannelPlaying(title_music));
  // Shutdown let go of every resource.
  EXPECT_EQ(Font32, nullptr);
  EXPECT_EQ(TitleBackImage, nullptr);
  EXPECT_EQ(TitleMusic, nullptr);
}

// Pixels of the studio's address, drawn in blue on the end-of-demo screen.
int BlueAddressPixels() {
  int n = 0;
  for (int y = 495; y < 530; ++y)
    for (int x = 580; x < 800; ++x) {
      std::uint32_t p = headless::FramePixel(x, y);
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (b > 180 && r < 130 && g > 100 && g < 190) ++n;
    }
  return n;
}

// Pixels of the title screen's red corner text at (4, 4).
int RedCornerPixels() {
  int n = 0;
  for (int y = 4; y < 40; ++y)
    for (int x = 4; x < 300; ++x) {
      std::uint32_t p = headless::FramePixel(x, y);
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 200 && g < 140 && b < 140) ++n;
    }
  return n;
}

TEST_F(StartUpTest, FinishedDemoShowsTheEndScreenThenTheTitleAgain) {
  harness::KeyScript script;
  script.Tap(KEY_ENTER, kMenuReady).Tap(KEY_ENTER, kMenuReady + 30);  // start, accept difficulty
  long forced = 0, end_screen = 0, escape_at = 0, title_again = 0;
  bool corner_on_end_screen = false;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = kMenuReady + 2000;
  o.on_frame = [&](long f) {
    if (f == kMenuReady) {
      EXPECT_GT(RedCornerPixels(), 20);  // the title screen is up
    }
    // Once a level is being played, pretend its last one was just finished.
    if (!forced && f > kMenuReady && PlayState == 1) {
      forced = f;
      PlayState = 7;
    }
    if (forced && !end_screen && BlueAddressPixels() > 20) {
      end_screen = f;
      escape_at = f + 30;
    }
    if (end_screen && !escape_at) return;
    if (end_screen && f <= escape_at && RedCornerPixels() > 0) corner_on_end_screen = true;
    if (f == escape_at) headless::PressKey(KEY_ESCAPE);
    if (f == escape_at + 1) headless::ReleaseKey(KEY_ESCAPE);
    if (escape_at && f > escape_at + 1 && !title_again && RedCornerPixels() > 20) {
      title_again = f;
      EXPECT_EQ(BlueAddressPixels(), 0);
    }
    if (title_again && f == title_again + 10) headless::EndRun(77);
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_EQ(out.exit_code, 77);
  ASSERT_NE(forced, 0);
  ASSERT_NE(end_screen, 0);
  EXPECT_LE(end_screen, forced + 5);
  EXPECT_FALSE(corner_on_end_screen);
  // The end screen stays until Escape, and the title screen follows at once.
  ASSERT_NE(title_again, 0);
  EXPECT_LE(title_again, escape_at + 5);
  EXPECT_EQ(PlayState, 7);
}

// Title -> play -> pause menu -> leave -> title: the music of each screen
// is stopped when it hands over.
TEST_F(StartUpTest, LeavingPlayGoesBackToTheTitleWithTheMusicStopped) {
  harness::KeyScript script;
  script.Tap(KEY_ENTER, kMenuReady).Tap(KEY_ENTER, kMenuReady + 30);  // start, accept difficulty
  Channel title_music = 0, level_music = 0;
  bool title_music_stopped_in_play = false, level_music_stopped_on_title = false;
  long play_started = 0, left_at = 0, title_again = 0;
  int sounds = 0;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = kMenuReady + 2000;
  o.on_frame = [&](long f) {
    bool title_music_started = false;
    if (headless::SoundsStarted() != sounds) {
      sounds = headless::SoundsStarted();
      title_music_started = headless::LastSoundStarted() == TitleMusic;
    }
    if (f == kMenuReady) title_music = MusicChannel;
    if (!play_started && f > kMenuReady && PlayState == 1) {
      play_started = f;
      title_music_stopped_in_play = !IsChannelPlaying(title_music);
    }
    if (!play_started) return;
    long t = f - play_started;
    if (t == 5) level_music = MusicChannel;
    // The scene has faded in after 50 frames; then Escape opens the menu,
    // Up wraps to its last item (leave) and Enter takes it.
    if (t == 70) headless::PressKey(KEY_ESCAPE);
    if (t == 71) headless::ReleaseKey(KEY_ESCAPE);
    if (t == 80) headless::PressKey(KEY_UP);
    if (t == 82) headless::ReleaseKey(KEY_UP);
    if (t == 90) headless::PressKey(KEY_ENTER);
    if (t == 91) {
      headless::ReleaseKey(KEY_ENTER);
      left_at = f;
    }
    if (left_at && !title_again && title_music_started) {
      title_again = f;
      level_music_stopped_on_title = !IsChannelPlaying(level_music);
      headless::EndRun(77);
    }
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_EQ(out.exit_code, 77);
  ASSERT_NE(play_started, 0);
  EXPECT_NE(title_music, 0);
  EXPECT_TRUE(title_music_stopped_in_play);
  EXPECT_NE(level_music, title_music);
  ASSERT_NE(title_again, 0);
  EXPECT_LE(title_again, left_at + 5);
  EXPECT_TRUE(level_music_stopped_on_title);
}

TEST_F(StartUpTest, ClosingTheWindowShutsDownFromAnyScreen) {
  for (long at : {100L, kFirstTitleFrame - 10, kMenuReady}) {
    ResetAllGlobals();
    harness::RunOptions o;
    o.max_frames = at + 100;
    o.on_frame = [&](long f) {
      if (f == at) headless::RequestQuit();
    };
    harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
    SCOPED_TRACE(at);
    EXPECT_TRUE(out.ended);
    EXPECT_FALSE(out.frame_limit);
    EXPECT_EQ(out.exit_code, 0);
    EXPECT_LE(out.frames, at + 2);
    EXPECT_EQ(Font32, nullptr);
    EXPECT_EQ(StudioLogoImage, nullptr);
    ASSERT_TRUE(ChangeDir(StartDir().string()));
  }
}

TEST_F(StartUpTest, FullScreenToggleFlipsTheScreenMode) {
  std::vector<int> modes;
  harness::RunOptions o;
  o.max_frames = kMenuReady + 40;
  o.on_frame = [&](long f) {
    if (f == kMenuReady || f == kMenuReady + 10 || f == kMenuReady + 20) {
      modes.push_back(ScreenMode);
      headless::PressFullscreenToggle();
    }
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_TRUE(out.frame_limit);  // the program carries on drawing
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(ScreenMode, 1);
}

TEST_F(StartUpTest, StartedElsewhereFindsResBesideTheExecutable) {
  fs::create_directories("elsewhere");
  ASSERT_TRUE(ChangeDir("elsewhere"));
  headless::SetExecutableDir(StartDir().string() + "/");
  std::string dir_in_run;
  harness::RunOptions o;
  o.max_frames = 1;
  o.on_frame = [&](long) { dir_in_run = CurrentDir(); };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  headless::SetExecutableDir("");
  EXPECT_TRUE(out.frame_limit);
  EXPECT_EQ(fs::path(dir_in_run), StartDir() / "res");
}

TEST_F(StartUpTest, NoDataFolderAnywhereNamesTheFoldersTried) {
  fs::create_directories("nowhere/exe");
  ASSERT_TRUE(ChangeDir("nowhere"));
  std::string exe = (StartDir() / "nowhere" / "exe").string() + "/";
  headless::SetExecutableDir(exe);
  harness::RunOutcome out = harness::RunToEnd(RunProgram);
  headless::SetExecutableDir("");
  EXPECT_TRUE(out.ended);
  EXPECT_NE(out.exit_code, 0);
  EXPECT_EQ(out.frames, 0);
  ASSERT_FALSE(headless::Messages().empty());
  const std::string& msg = headless::Messages().back();
  EXPECT_NE(msg.find((StartDir() / "nowhere").string()), std::string::npos) << msg;
  EXPECT_NE(msg.find(exe), std::string::npos) << msg;
}

TEST_F(StartUpTest, SecondEntryDoesNothingUntilReset) {
  harness::RunOptions o;
  o.max_frames = 3;
  EXPECT_EQ(harness::RunToEnd(RunProgram, o).frames, 3);
  ASSERT_TRUE(ChangeDir(StartDir().string()));
  harness::RunOutcome again = harness::RunToEnd(RunProgram, o);
  EXPECT_TRUE(again.returned);
  EXPECT_EQ(again.frames, 0);
  ResetAllGlobals();
  EXPECT_EQ(harness::RunToEnd(RunProgram, o).frames, 3);
}

// The overlay and the cross-fade, one call at a time.
class FadeTest : public harness::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    InitPlatform();
    OpenScreen(1024, 768, 0, 60, 0);
  }
};

TEST_F(FadeTest, OverlayAtZeroOrBelowTouchesNothing) {
  for (float level : {0.0f, -5.0f}) {
    SetColor(1, 2, 3);
    SetBlend(BLEND_SOLID);
    SetAlpha(0.3f);
    DrawBlackOverlay(level);
    DrawState st = GetDrawState();
    EXPECT_EQ(st.r, 1);
    EXPECT_EQ(st.b, 3);
    EXPECT_EQ(st.blend, BLEND_SOLID);
    EXPECT_FLOAT_EQ(st.alpha, 0.3f);
  }
}

TEST_F(FadeTest, OverlayDarkensByItsLevel) {
  struct Case {
    float level, alpha;
    int grey;
  } cases[] = {{50, 0.5f, 128}, {150, 1.0f, 0}, {100, 1.0f, 0}, {25, 0.25f, 191}};
  for (const Case& c : cases) {
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawRect(0, 0, 1024, 768);
    DrawBlackOverlay(c.level);
    DrawState st = GetDrawState();
    EXPECT_EQ(st.r, 0);
    EXPECT_EQ(st.blend, BLEND_ALPHA);
    EXPECT_FLOAT_EQ(st.alpha, c.alpha);
    PresentFrame();
    EXPECT_NEAR(static_cast<int>(headless::FramePixel(700, 500) & 0xFF), c.grey, 2) << c.level;
  }
}

TEST_F(FadeTest, CrossFadeClampsItsLevel) {
  struct Case {
    float level, alpha;
  } cases[] = {{0, 0.01f}, {-3, 0.01f}, {1, 0.01f}, {48, 0.48f}, {100, 1.0f}, {250, 1.0f}};
  for (const Case& c : cases) {
    SetColor(0, 0, 0);
    CrossFade(nullptr, nullptr, c.level);
    DrawState st = GetDrawState();
    EXPECT_EQ(st.r, 255);
    EXPECT_EQ(st.blend, BLEND_ALPHA);
    EXPECT_FLOAT_EQ(st.alpha, c.alpha) << c.level;
  }
}

TEST_F(FadeTest, LoadingBarGrowsFromItsLeftEndAndStopsAt523) {
  std::vector<std::uint32_t> white(600 * 50, 0xFFFFFFFFu);
  harness::WriteFile("bar.png", harness::EncodeArgbPng(600, 50, white));
  LoadBarImage = LoadImage("bar.png");
  ASSERT_NE(LoadBarImage, nullptr);
  LoadingBarWidth = 92;
  LoadingBarStep(8);  // 100 pixels of the bar, drawn at 0.99
  EXPECT_EQ(GetDrawState().scale_x, 1.0f);
  // Centred by the picture's width: 512 - 300.
  EXPECT_EQ(headless::FramePixel(211, 300) & 0xFFFFFF, 0u);
  EXPECT_EQ(headless::FramePixel(212, 300) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(headless::FramePixel(310, 290) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(headless::FramePixel(312, 300) & 0xFFFFFF, 0u);
  EXPECT_EQ(headless::FramePixel(250, 338) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(headless::FramePixel(250, 341) & 0xFFFFFF, 0u);
  LoadingBarWidth = 520;
  LoadingBarStep(8);
  EXPECT_EQ(LoadingBarWidth, 523);
}

// The build step copies each picture byte for byte into the program.
TEST(EmbeddedPictures, MatchTheFilesTheyWereMadeFrom) {
  RegisterEmbeddedPictures();
  for (const char* name : {"vornlogo.png", "kelmarlogo.png", "demo001.png"}) {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(FindEmbedded(std::string("res\\inc\\") + name, &data, &size)) << name;
    std::vector<std::uint8_t> file =
        harness::ReadFileBytes(std::string(FROSTWICK_SOURCE_DIR) + "/res/inc/" + name);
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + size), file) << name;
  }
}

}  // namespace
