// title_screen_test.cpp - the title screen's intro, its blinking lights and
// the main menu: held-key repeats, the items the demo does not offer, quit.
#include "frontend/title_screen.h"

#include <gtest/gtest.h>

#include <map>

#include "app/prefs.h"
#include "app/resources.h"
#include "app/screen_result.h"
#include "app/sound_playback.h"
#include "frontend/title_visit.h"
#include "objects/particles.h"
#include "platform/platform.h"
#include "text/snowfall.h"
#include "title_fixture.h"

namespace {

using title_test::FreshBurstY;
using title_test::kTapGap;
using title_test::TitleTest;

constexpr std::uint32_t kLogoColour = 0xFF10E0F0;

// The row of a background whose rows are coded in red and green (blue 77),
// or -1 when the pixel is not from it.
int CodedRow(std::uint32_t argb) {
  if ((argb & 0xFF) != 77) return -1;
  return static_cast<int>((argb >> 16) & 0xFF) + 256 * static_cast<int>((argb >> 8) & 0xFF);
}

// Lowest screen row of the logo in column 300, or -1 when it is not visible.
int LogoBottom() {
  int bottom = -1;
  for (int y = 0; y < 120; ++y) {
    if ((headless::FramePixel(300, y) | 0xFF000000u) == kLogoColour) bottom = y;
  }
  return bottom;
}

TEST_F(TitleTest, IntroScrollsNinetySixFramesThenDropsTheLogoAndIgnoresEarlyKeys) {
  FreeImage(TitleBackImage);
  TitleBackImage = title_test::MakeImage(1024, 1536, [](int, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>(y % 256) << 16) |
           (static_cast<std::uint32_t>(y / 256) << 8) | 77u;
  });
  FreeImage(LogoImage);
  LogoImage = title_test::MakeImage(100, 40, [](int, int) { return kLogoColour; });
  ASSERT_EQ(MenuFrame(), 107);
  EXPECT_EQ(flakes_at_start_, static_cast<std::size_t>(SnowAmount));

  std::map<long, int> row, logo_bottom;
  harness::KeyScript keys;
  // Keys during the intro must not reach the menu: Up then Enter would quit.
  keys.Tap(KEY_SPACE, 50).Tap(KEY_UP, 90).Tap(KEY_ENTER, 100);
  keys.Tap(KEY_UP, MenuFrame() - 1);
  harness::RunOutcome out = RunTitle(
      keys,
      [&](long f) {
        row[f] = CodedRow(headless::FramePixel(1010, 200));
        logo_bottom[f] = LogoBottom();
      },
      140);

  EXPECT_FALSE(out.returned);
  for (long f = 1; f <= 96; ++f) EXPECT_EQ(row[f], 200 + 8 * (f - 1)) << "frame " << f;
  for (long f = 97; f <= 140; ++f) EXPECT_EQ(row[f], 968) << "frame " << f;
  // The logo comes in from above once the scroll has stopped and rests at 32.
  for (long f = 1; f <= 97; ++f) EXPECT_EQ(logo_bottom[f], -1) << "frame " << f;
  for (long k = 1; k <= 9; ++k) EXPECT_EQ(logo_bottom[97 + k], 8 * k - 1) << "frame " << 97 + k;
  EXPECT_EQ(logo_bottom[140], 71);
  // The only sound is the first menu move, in the menu's first frame.
  // Only the title music and then the first menu move, in the menu's first
  // frame, were heard.
  ASSERT_EQ(sounds_.size(), 2u);
  EXPECT_EQ(sounds_[0].frame, 1);
  EXPECT_EQ(sounds_[0].sound, TitleMusic);
  EXPECT_EQ(sounds_[1].frame, 107);
  EXPECT_EQ(sounds_[1].sound, ClickSound);
  EXPECT_TRUE(MenuSoundsOnTheirChannels());
}

TEST_F(TitleTest, TitleMusicStartsOnTheMusicChannelAtItsVolumeAndLoops) {
  TitleMusic = game_title_music_;
  const int length = SoundLengthMs(TitleMusic);
  ASSERT_GT(length, 0);
  for (float volume : {0.3f, 0.0f}) {
    SCOPED_TRACE(volume);
    MusicVolume = volume;
    StopChannel(MusicChannel);
    MusicChannel = 0;
    harness::KeyScript keys;
    TapFromMenu(keys, {KEY_UP, KEY_SPACE});
    bool playing_past_its_end = false;
    harness::RunOutcome out = RunTitle(keys, [&](long f) {
      // Jump past the tune's end: a looping tune is still playing.
      if (f == 20) headless::AdvanceMs(length + 500);
      if (f == 21) playing_past_its_end = IsChannelPlaying(MusicChannel);
    });
    ASSERT_TRUE(out.returned);
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
    if (volume > 0.0f) {
      ASSERT_FALSE(sounds_.empty());
      EXPECT_EQ(sounds_[0].sound, TitleMusic);
      EXPECT_EQ(sounds_[0].frame, 1);
      EXPECT_EQ(headless::ChannelVolume(MusicChannel), 0.3f);
      EXPECT_TRUE(playing_past_its_end);
      // Leaving the title screen does not stop it; the main loop does.
      EXPECT_TRUE(IsChannelPlaying(MusicChannel));
    } else {
      EXPECT_EQ(Started(TitleMusic), 0);
      EXPECT_EQ(MusicChannel, 0);
    }
  }
}

// A repeat needs strictly more than the delay since the last move.
class RepeatGate : public harness::HeadlessTest {};

TEST_F(RepeatGate, OpensOnlyOnceMoreThanTheDelayHasPassed) {
  headless::AdvanceMs(5000);
  struct Case {
    int delay, elapsed;
    bool ready;
  } cases[] = {{100, 99, false}, {100, 100, false}, {100, 101, true},
               {85, 85, false},  {85, 86, true},    {100, 0, false}};
  for (const Case& c : cases) {
    frontend::TitleVisit v;
    v.last_move = NowMs() - c.elapsed;
    EXPECT_EQ(frontend::RepeatReady(v, c.delay), c.ready) << c.delay << " ms, " << c.elapsed;
  }
}

TEST_F(TitleTest, SnowFallsInFrontOfTheMenu) {
  // Black behind the menu, so the box below holds only item 3's red text
  // and, once it is there, the flake.
  for (Image* art : {&TitleBackImage, &TitleLightsImage, &TitleLight2Image, &LogoImage}) {
    FreeImage(*art);
    *art = nullptr;
  }
  FreeImage(FlakesImage);
  FlakesImage = title_test::MakeStrip(240, 40, {0xFF0000FFu, 0xFF0000FFu});
  const int x0 = 392, y0 = 420, x1 = 632, y1 = 460;
  auto count = [&](const std::function<bool(int r, int g, int b)>& test) {
    int n = 0;
    for (int y = y0 + 2; y < y1 - 2; ++y) {
      for (int x = x0 + 2; x < x1 - 2; ++x) {
        std::uint32_t p = headless::FramePixel(x, y);
        n += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? 1 : 0;
      }
    }
    return n;
  };
  auto red_text = [](int r, int g, int b) { return r > 200 && r > g + 80 && r > b + 80; };
  auto under_flake = [](int r, int g, int b) { return b > 180 && b > r + 100 && b > g + 100; };
  const long flake_frame = MenuFrame() + 5;
  int text_before = 0, text_under = -1, covered = 0;
  harness::KeyScript none;
  RunTitle(
      none,
      [&](long f) {
        if (f == flake_frame) {
          text_before = count(red_text);
          tFlake flake;
          flake.x = x0;
          flake.y = y0;
          flake.img = 1;
          flake.angle = -1;  // turned to 0 degrees when it is drawn
          FlakeList.push_back(flake);
        }
        if (f == flake_frame + 1) {
          text_under = count(red_text);
          covered = count(under_flake);
        }
      },
      flake_frame + 1);
  ASSERT_GT(text_before, 100) << "item 3 is not in the box";
  EXPECT_EQ(text_under, 0);
  EXPECT_EQ(covered, (x1 - x0 - 4) * (y1 - y0 - 4));
}

TEST_F(TitleTest, LightsSwitchOnceASecondUntilAFrameComesTwoSecondsLate) {
  constexpr std::uint32_t kOff = 0xFF203040, kOn = 0xFFE0C020;
  FreeImage(TitleLightsImage);
  TitleLightsImage = title_test::MakeStrip(572, 165, {kOff, kOn});
  struct Case {
    const char* name;
    long stall_frame;  // 0: no stall
  };
  for (const Case& c : {Case{"steady", 0}, Case{"stalled", 300}}) {
    SCOPED_TRACE(c.name);
    std::vector<long> switch_frames;
    std::vector<std::int64_t> switch_ms;
    std::uint32_t last = 0;
    bool changed_during_intro = false;
    harness::KeyScript none;
    RunTitle(
        none,
        [&](long f) {
          if (f == c.stall_frame) headless::AdvanceMs(2500);
          std::uint32_t px = headless::FramePixel(160, 500) | 0xFF000000u;
          if (f >= 90 && f <= 96 && px != kOff) changed_during_intro = true;
          if (f > 96 && last != 0 && px != last) {
            switch_frames.push_back(f);
            switch_ms.push_back(headless::VirtualNowMs());
          }
          if (f > 96) last = px;
        },
        700);
    EXPECT_FALSE(changed_during_intro);
    if (c.stall_frame == 0) {
      ASSERT_GE(switch_ms.size(), 8u);
      for (std::size_t i = 1; i < switch_ms.size(); ++i) {
        EXPECT_GE(switch_ms[i] - switch_ms[i - 1], 1000);
        EXPECT_LE(switch_ms[i] - switch_ms[i - 1], 1017);
      }
    } else {
      // The late frame finds a quotient of 2, and the lights never catch up.
      ASSERT_GE(switch_frames.size(), 2u);
      EXPECT_LE(switch_frames.back(), c.stall_frame);
    }
  }
}

TEST_F(TitleTest, LampStepsThroughItsFivePicturesEveryTenFrames) {
  const std::vector<std::uint32_t> colours = {0xFF101010, 0xFF303030, 0xFF505050, 0xFF707070,
                                              0xFF909090};
  FreeImage(TitleLight2Image);
  TitleLight2Image = title_test::MakeStrip(31, 32, colours);
  std::map<long, int> shown;
  harness::KeyScript none;
  RunTitle(
      none,
      [&](long f) {
        std::uint32_t px = headless::FramePixel(835, 420) | 0xFF000000u;
        for (std::size_t i = 0; i < colours.size(); ++i) {
          if (px == colours[i]) shown[f] = static_cast<int>(i);
        }
      },
      MenuFrame() + 60);
  // The lamp stands at y 407 once the scroll is over; it keeps stepping
  // from the very first frame, from the last picture back to the first.
  for (long f = 97; f <= MenuFrame() + 60; ++f) {
    ASSERT_EQ(shown.count(f), 1u) << "frame " << f;
    EXPECT_EQ(shown[f], (f / 10) % 5) << "frame " << f;
  }
}

TEST_F(TitleTest, HeldArrowsRepeatAfterTheGateAndWrap) {
  struct Case {
    const char* name;
    std::vector<int> held;
    std::vector<int> selections;
  };
  const Case cases[] = {
      {"Up wraps from the first item to the last", {KEY_UP}, {6, 5, 4, 3}},
      {"Down wraps from the last item to the first", {KEY_DOWN}, {1, 2, 3, 4, 5, 6, 0, 1}},
      {"Up and Down together: Up moves, Down keeps waiting", {KEY_UP, KEY_DOWN}, {6, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::KeyScript keys;
    for (int k : c.held) keys.Press(k, MenuFrame() - 1);
    std::map<long, std::int64_t> now;
    std::vector<long> move_frames;
    std::vector<int> selections, bursts;
    RunTitle(
        keys,
        [&](long f) {
          now[f] = headless::VirtualNowMs();
          int y = FreshBurstY();
          if (f >= MenuFrame() && y >= 0) {
            move_frames.push_back(f);
            selections.push_back((y - 320) / 40);
            bursts.push_back(title_test::FreshBurstCount());
          }
        },
        MenuFrame() + 7 * static_cast<long>(c.selections.size()) + 3);
    for (int k : c.held) headless::ReleaseKey(k);

    ASSERT_GE(selections.size(), c.selections.size());
    selections.resize(c.selections.size());
    EXPECT_EQ(selections, c.selections);
    EXPECT_EQ(move_frames[0], MenuFrame());
    EXPECT_EQ(Started(ClickSound), static_cast<int>(move_frames.size()));
    EXPECT_EQ(bursts, std::vector<int>(move_frames.size(), 10));
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
    // Each repeat comes in the first frame more than 100 ms after the move
    // before it.
    for (std::size_t i = 1; i < move_frames.size(); ++i) {
      EXPECT_GT(now[move_frames[i]] - now[move_frames[i - 1]], 100);
      EXPECT_LE(now[move_frames[i] - 1] - now[move_frames[i - 1]], 100);
    }
  }
}

// Pixels in the box whose green clearly beats red and blue: green menu text.
int GreenPixels(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint32_t p = headless::FramePixel(x, y);
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      n += (g > r + 60 && g > b + 60) ? 1 : 0;
    }
  }
  return n;
}

int BrightPixels(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += (headless::FramePixel(x, y) & 0xFF) > 200 ? 1 : 0;
  }
  return n;
}

TEST_F(TitleTest, ItemsTheDemoLacksAreGreyShowTheNoteAndIgnoreAccept) {
  // Text on black only, so the colour checks below see nothing but the menu.
  for (Image* art : {&TitleBackImage, &TitleLightsImage, &TitleLight2Image, &LogoImage}) {
    FreeImage(*art);
    *art = nullptr;
  }
  struct Case {
    int item;
    std::vector<int> moves;
  };
  for (const Case& c :
       {Case{1, {KEY_DOWN}}, Case{2, {KEY_DOWN, KEY_DOWN}}, Case{5, {KEY_UP, KEY_UP}}}) {
    SCOPED_TRACE(c.item);
    harness::KeyScript keys;
    long settled =
        TapFromMenu(keys, c.moves, MenuFrame() + 5) + 110;  // the sparkles have died away
    keys.Tap(KEY_SPACE, settled).Tap(KEY_ENTER, settled + kTapGap).Tap(KEY_DOWN, settled + 30);
    int note_before = -1, note_on = -1, green_first = -1, green_selected = -1;
    int item_y = 320 + 40 * c.item;
    harness::RunOutcome out = RunTitle(
        keys,
        [&](long f) {
          if (f == MenuFrame() + 1) {
            note_before = BrightPixels(312, 664, 712, 704);
            green_first = GreenPixels(312, 300, 712, 340);
          }
          if (f == settled) {
            note_on = BrightPixels(312, 664, 712, 704);
            green_selected = GreenPixels(312, item_y - 20, 712, item_y + 20);
          }
        },
        settled + 40);
    EXPECT_FALSE(out.returned);
    EXPECT_EQ(note_before, 0);
    EXPECT_GT(note_on, 50);
    EXPECT_GT(green_first, 50);
    EXPECT_EQ(green_selected, 0);
    // Neither Space nor Enter played anything; the menu still moves after.
    ASSERT_EQ(StartedAfter(settled), 1);
    EXPECT_EQ(sounds_.back().sound, ClickSound);
    EXPECT_EQ(sounds_.back().frame, settled + 31);
  }
}

TEST_F(TitleTest, LastItemQuitsWithTheAcceptSound) {
  for (int accept : {KEY_SPACE, KEY_ENTER}) {
    SCOPED_TRACE(accept);
    harness::KeyScript keys;
    long done = TapFromMenu(keys, {KEY_UP, accept});
    harness::RunOutcome out = RunTitle(keys);
    ASSERT_TRUE(out.returned);
    EXPECT_EQ(out.result, kResultQuit);
    EXPECT_EQ(out.frames, done - 1);
    EXPECT_EQ(sounds_.back().sound, AcceptSound);
    EXPECT_TRUE(MenuSoundsOnTheirChannels());
    EXPECT_TRUE(ParticleList.empty());
  }
}

TEST_F(TitleTest, EveryVisitReplaysTheIntroAndStartsOnTheFirstItem) {
  harness::KeyScript quit;
  long quit_frame = TapFromMenu(quit, {KEY_UP, KEY_SPACE});
  harness::RunOutcome first = RunTitle(quit);
  ASSERT_TRUE(first.returned);
  ASSERT_EQ(first.result, kResultQuit);

  // Had the selection stayed on Quit, this Space would quit again.
  harness::KeyScript start;
  long done = TapFromMenu(start, {KEY_SPACE, KEY_SPACE});
  harness::RunOutcome second = RunTitle(start);
  ASSERT_TRUE(second.returned);
  EXPECT_EQ(second.result, kResultStartPlay);
  EXPECT_EQ(second.frames, done - 1);
  EXPECT_EQ(first.frames, quit_frame - 1);
  EXPECT_EQ(sounds_.front().sound, TitleMusic);
}

}  // namespace
