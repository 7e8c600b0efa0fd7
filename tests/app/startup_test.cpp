// startup_test.cpp - headless runs of the whole program: the logo sequence,
// the loading bar and every resource it loads, stored preferences, the main
// loop between the screens, closing the window, the full-screen toggle and
// finding the data folder.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/embedded_pictures.h"
#include "app/language.h"
#include "app/loading_table.h"
#include "app/prefs.h"
#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/game_object.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "support/prefs_file.h"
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
  LoadingTableRecord table;
  bool last_logo_frame_black = false;
  std::string title;
  harness::RunOptions o;
  o.max_frames = kFirstTitleFrame;
  o.on_frame = [&](long f) {
    if (f == 1) title = headless::WindowTitle();
    rec.push_back({GetDrawState(), LoadingBarWidth, headless::VirtualNowMs()});
    if (f >= kLogoFrames && f <= kLogoFrames + kLoadingFrames) table.Record();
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
  EXPECT_EQ(title, std::string("Frostwick DEMO v0.9.9, ") + CopyrightNotice);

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

  // Every row of the loading table: its step, file, cells, handle, loop
  // flag and the colour key.
  table.Check();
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

// True when `img` shows in the last frame with its top-left corner at
// (x, y): most of its opaque pixels, sampled on a grid, are there as they
// are in the picture (a few may be hidden by snow). It tells a screen by a
// picture that screen alone draws.
bool ImageShownAt(Image img, int x, int y) {
  int opaque = 0, same = 0;
  if (!LockImage(img, 0)) return false;
  for (int py = 0; py < ImageHeight(img); py += 5)
    for (int px = 0; px < ImageWidth(img); px += 5) {
      std::uint32_t want = ReadPixel(px, py);
      if ((want >> 24) != 0xFF) continue;
      ++opaque;
      std::uint32_t got = headless::FramePixel(x + px, y + py);
      bool close = true;
      for (int shift : {0, 8, 16}) {
        int d = static_cast<int>((want >> shift) & 0xFF) - static_cast<int>((got >> shift) & 0xFF);
        if (d > 8 || d < -8) close = false;
      }
      same += close;
    }
  UnlockImage(img);
  return opaque > 100 && same * 10 >= opaque * 8;
}

// The end-of-demo screen alone draws the demo banner; the title screen's
// menus alone draw the game's logo, which rests at (262, 28) once it has
// dropped in.
bool EndScreenShown() { return ImageShownAt(DemoBannerImage, 112, 160); }
bool TitleMenuShown() { return ImageShownAt(LogoImage, 262, 28); }

// Frames from the title screen's first frame until its logo has dropped in.
constexpr long kTitleIntro = 200;

TEST_F(StartUpTest, FinishedDemoShowsTheEndScreenThenTheTitleAgain) {
  harness::KeyScript script;
  script.Tap(KEY_ENTER, kMenuReady).Tap(KEY_ENTER, kMenuReady + 30);  // start, accept difficulty
  long forced = 0, end_screen = 0, escape_at = 0, end_screen_gone = 0, title_again = 0;
  bool title_at_start = false;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = kMenuReady + 2000;
  o.on_frame = [&](long f) {
    if (f == kMenuReady) title_at_start = TitleMenuShown() && !EndScreenShown();
    // Once a level is being played, pretend its last one was just finished.
    if (!forced && f > kMenuReady && PlayState == PlayStatePlaying) {
      forced = f;
      PlayState = PlayStateDemoEnd;
    }
    if (forced && !end_screen && EndScreenShown()) {
      end_screen = f;
      escape_at = f + 30;
    }
    if (!escape_at) return;
    if (f == escape_at) headless::PressKey(KEY_ESCAPE);
    if (f == escape_at + 1) headless::ReleaseKey(KEY_ESCAPE);
    if (f < escape_at && !EndScreenShown()) end_screen_gone = f;  // left too early
    if (f > escape_at && !end_screen_gone && !EndScreenShown()) end_screen_gone = f;
    if (f > escape_at && !title_again && TitleMenuShown()) title_again = f;
    if (title_again && f == title_again + 10) headless::EndRun(77);
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_EQ(out.exit_code, 77);
  EXPECT_TRUE(title_at_start);
  ASSERT_NE(forced, 0);
  ASSERT_NE(end_screen, 0);
  EXPECT_LE(end_screen, forced + 5);
  // The end screen stays until Escape; then the title screen follows.
  EXPECT_GT(end_screen_gone, escape_at);
  EXPECT_LE(end_screen_gone, escape_at + 3);
  ASSERT_NE(title_again, 0);
  EXPECT_LE(title_again, escape_at + kTitleIntro);
}

// Title -> play -> pause menu -> leave -> title, with no end-of-demo screen
// between: the music of each screen is stopped when it hands over.
TEST_F(StartUpTest, LeavingPlayGoesBackToTheTitleWithTheMusicStopped) {
  harness::KeyScript script;
  script.Tap(KEY_ENTER, kMenuReady).Tap(KEY_ENTER, kMenuReady + 30);  // start, accept difficulty
  Channel title_music = 0, level_music = 0;
  bool title_music_stopped_in_play = false, level_music_stopped_on_title = false;
  bool end_screen_seen = false;
  long play_started = 0, left_at = 0, title_again = 0;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = kMenuReady + 2000;
  o.on_frame = [&](long f) {
    if (f == kMenuReady) title_music = MusicChannel;
    if (!play_started && f > kMenuReady && PlayState == PlayStatePlaying) {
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
    if (!left_at) return;
    if (EndScreenShown()) end_screen_seen = true;
    if (!title_again && TitleMenuShown()) {
      title_again = f;
      level_music_stopped_on_title = !IsChannelPlaying(level_music);
      headless::EndRun(77);
    }
    if (f > left_at + kTitleIntro) headless::EndRun(78);
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_EQ(out.exit_code, 77);
  ASSERT_NE(play_started, 0);
  EXPECT_NE(title_music, 0);
  EXPECT_TRUE(title_music_stopped_in_play);
  EXPECT_NE(level_music, title_music);
  EXPECT_FALSE(end_screen_seen);
  ASSERT_NE(title_again, 0);
  EXPECT_TRUE(level_music_stopped_on_title);
}

using harness::PrefsBytes;

// Lines of a language file of the shipped res (line 1 is the count).
std::vector<std::string> LanguageLines(const std::string& name) {
  std::vector<std::string> lines;
  std::vector<std::uint8_t> bytes =
      harness::ReadFileBytes(std::string(FROSTWICK_SOURCE_DIR) + "/res/loc/" + name + ".txt");
  std::string line;
  for (std::uint8_t c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += static_cast<char>(c);
    }
  }
  return lines;
}

// Music off, a little snow, full screen and the second language, stored by
// an earlier run: the program starts with every one of them.
TEST_F(StartUpTest, StoredPreferencesAreHonouredFromTheStart) {
  harness::WriteFile("res/bin/prefs.dat", PrefsBytes(0.0f, 0.5f, 30, 1, 2));
  harness::KeyScript script;
  script.Tap(KEY_ENTER, kMenuReady).Tap(KEY_ENTER, kMenuReady + 30);  // start, accept difficulty
  bool full_screen_at_logos = false, full_screen_on_title = false;
  bool title_music_started = false;
  std::size_t flakes_on_title = 0;
  std::string second_language, menu_item;
  Channel level_music = 0;
  bool level_music_playing = false;
  float level_music_volume = -1;
  int sounds = 0;
  long play_started = 0;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = kMenuReady + 400;
  o.on_frame = [&](long f) {
    if (headless::SoundsStarted() != sounds) {
      sounds = headless::SoundsStarted();
      if (headless::LastSoundStarted() == TitleMusic) title_music_started = true;
    }
    if (f == 1) full_screen_at_logos = headless::WindowIsFullScreen();
    if (f == kMenuReady) {
      full_screen_on_title = headless::WindowIsFullScreen();
      flakes_on_title = FlakeList.size();
      second_language = LanguageList[2];
      menu_item = MenuLabels[0];
    }
    if (!play_started && f > kMenuReady && PlayState == PlayStatePlaying) play_started = f;
    if (play_started && f == play_started + 5) {
      level_music = MusicChannel;
      level_music_playing = IsChannelPlaying(level_music);
      level_music_volume = headless::ChannelVolume(level_music);
      headless::EndRun(77);
    }
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_EQ(out.exit_code, 77);
  EXPECT_TRUE(full_screen_at_logos);
  EXPECT_TRUE(full_screen_on_title);
  EXPECT_EQ(ScreenMode, 1);
  EXPECT_EQ(flakes_on_title, 30u);
  // The texts come from the second language, which differs from the first.
  std::vector<std::string> second = LanguageLines(second_language);
  std::vector<std::string> first = LanguageLines(LanguageList[1]);
  ASSERT_GT(second.size(), 98u);
  ASSERT_GT(first.size(), 98u);
  EXPECT_NE(second[1], first[1]);
  EXPECT_EQ(menu_item, second[1]);
  EXPECT_EQ(TextTable[98], second[98]);
  // Music is off: the title stays silent, and the level music, which starts
  // without asking the volume, plays at volume 0.
  EXPECT_FALSE(title_music_started);
  ASSERT_NE(play_started, 0);
  EXPECT_NE(level_music, 0);
  EXPECT_TRUE(level_music_playing);
  EXPECT_EQ(level_music_volume, 0.0f);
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

// Alt+Enter and F11 flip the mode and write nothing: the preferences file is
// written only on leaving the options menu, not at a toggle and not at exit.
// A toggle inside the options menu saves neither the mode nor the menu's
// unconfirmed music step; leaving the menu then stores both.
TEST_F(StartUpTest, FullScreenToggleFlipsTheModeAndWritesOnlyWhenTheOptionsAreLeft) {
  const std::vector<std::uint8_t> stored = PrefsBytes(0.3f, 0.7f, 60, 0, 1);
  harness::WriteFile("res/bin/prefs.dat", stored);
  // Main menu down to Options and in, the music a step up, a toggle, then
  // Escape out of the options.
  constexpr long kInOptions = kMenuReady + 5 * 12;
  constexpr long kToggleInOptions = kInOptions + 24;
  constexpr long kLeaveOptions = kToggleInOptions + 24;
  harness::KeyScript script;
  for (int i = 0; i < 4; ++i) script.Tap(KEY_DOWN, kMenuReady + 12 * i);
  script.Tap(KEY_SPACE, kMenuReady + 48);
  script.Tap(KEY_RIGHT, kInOptions + 12);
  script.Tap(KEY_ESCAPE, kLeaveOptions);
  std::vector<int> modes;
  std::vector<std::vector<std::uint8_t>> seen;
  harness::RunOptions o;
  o.script = &script;
  o.max_frames = kLeaveOptions + 40;
  o.on_frame = [&](long f) {
    if (f == kMenuReady - 40 || f == kMenuReady - 30 || f == kToggleInOptions) {
      modes.push_back(ScreenMode);
      headless::PressFullscreenToggle();
    }
    // Read after each toggle has been handled, and once the options are left.
    if (f == kMenuReady - 35 || f == kMenuReady - 25 || f == kToggleInOptions + 10 ||
        f == kLeaveOptions + 10)
      seen.push_back(harness::ReadFileBytes("bin/prefs.dat"));
    if (f == kLeaveOptions + 12) headless::RequestQuit();
  };
  harness::RunOutcome out = harness::RunToEnd(RunProgram, o);
  EXPECT_TRUE(out.ended);  // quit from the title, through the shutdown
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(ScreenMode, 1);
  ASSERT_EQ(seen.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i], stored) << "read " << i;
  const std::vector<std::uint8_t> left = PrefsBytes(0.4f, 0.7f, 60, 1, 1);
  EXPECT_EQ(seen[3], left);
  // Nothing more is written at exit.
  EXPECT_EQ(harness::ReadFileBytes((StartDir() / "res/bin/prefs.dat").string()), left);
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

// The first picture covers what was there whatever alpha the frame before
// left; only the second one is see-through.
TEST_F(FadeTest, CrossFadeDrawsTheFirstPictureOpaque) {
  harness::WriteFile("black.png", harness::EncodeArgbPng(
                                      64, 64, std::vector<std::uint32_t>(64 * 64, 0xFF000000u)));
  harness::WriteFile("white.png", harness::EncodeArgbPng(
                                      64, 64, std::vector<std::uint32_t>(64 * 64, 0xFFFFFFFFu)));
  Image a = LoadImage("black.png");
  Image b = LoadImage("white.png");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  SetColor(255, 255, 255);
  SetAlpha(1);
  DrawRect(0, 0, 1024, 768);
  SetAlpha(0.3f);  // as the previous step of a fade leaves it
  CrossFade(a, b, 25);
  PresentFrame();
  EXPECT_NEAR(static_cast<int>(headless::FramePixel(10, 10) & 0xFF), 64, 2);
  EXPECT_EQ(headless::FramePixel(100, 100) & 0xFFFFFF, 0xFFFFFFu);  // outside both
  FreeImage(a);
  FreeImage(b);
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
  // At full scale the 100 pixels would reach x 311.
  EXPECT_EQ(headless::FramePixel(311, 300) & 0xFFFFFF, 0u);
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
